"""The table export tests' look into LibreOffice, through the pipe the
exports use (the tests' suite runs with a profile of its own).

  office_inspect.py PIPE SOFFICE templates DIR WRITER_MARKER CALC_MARKER
      makes DIR/report.dot (MS Word 97 template, one paragraph: the marker)
      and DIR/sheet.xlt (MS Excel 97 template, the marker in A1, the
      current cell B3), starting the suite where it does not run
  office_inspect.py PIPE SOFFICE documents
      prints the open documents as JSON: a text document's body, its
      tables (their texts, columns and widths, the fonts of the cells of
      the first two rows and the last, the page's text width), a
      spreadsheet's cells; whether its controllers are locked
  office_inspect.py PIPE SOFFICE close
      closes every open document, unsaved (the suite then ends on its own)
  office_inspect.py PIPE SOFFICE quit
      closes them and ends the suite
"""

import json
import os
import subprocess
import sys
import time

import uno
from com.sun.star.beans import PropertyValue
from com.sun.star.connection import NoConnectException


def props(**kw):
    out = []
    for k, v in kw.items():
        p = PropertyValue()
        p.Name = k
        p.Value = v
        out.append(p)
    return tuple(out)


def connect(pipe, soffice, start, bound=180):
    """The suite's context; None where it does not run and is not to be
    started (it ends with its last document)."""
    if not start and not os.path.exists("/tmp/OSL_PIPE_%d_%s" % (os.getuid(), pipe)):
        return None
    local = uno.getComponentContext()
    resolver = local.ServiceManager.createInstanceWithContext("com.sun.star.bridge.UnoUrlResolver", local)
    deadline = time.monotonic() + (bound if start else 5)
    started = not start
    while True:
        try:
            return resolver.resolve("uno:pipe,name=%s;urp;StarOffice.ComponentContext" % pipe)
        except NoConnectException:
            if time.monotonic() > deadline:
                if not start:
                    return None
                raise
            if not started:
                subprocess.Popen([soffice, "--accept=pipe,name=%s;urp;" % pipe, "--nologo",
                                  "--nodefault"], stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                                 stderr=subprocess.DEVNULL, start_new_session=True)
                started = True
            time.sleep(0.25)


def documents(desktop):
    found = []
    components = desktop.Components.createEnumeration()
    while components.hasMoreElements():
        found.append(components.nextElement())
    return found


def templates(desktop, folder, writer_marker, calc_marker):
    doc = desktop.loadComponentFromURL("private:factory/swriter", "_blank", 0, props(Hidden=True))
    doc.Text.setString(writer_marker)
    doc.storeToURL(uno.systemPathToFileUrl(folder + "/report.dot"), props(FilterName="MS Word 97 Vorlage"))
    doc.close(True)
    # Shown (the tests' suite has no screen): a hidden document keeps no
    # current cell in the file.
    doc = desktop.loadComponentFromURL("private:factory/scalc", "_blank", 0, ())
    sheet = doc.Sheets.getByIndex(0)
    sheet.getCellRangeByName("A1").setString(calc_marker)
    doc.getCurrentController().select(sheet.getCellRangeByName("B3"))
    doc.storeToURL(uno.systemPathToFileUrl(folder + "/sheet.xlt"),
                   props(FilterName="MS Excel 97 Vorlage/Template"))
    doc.close(True)


def table_of(item, room):
    data = item.getDataArray()
    count = len(data)
    cells = []
    for r in sorted({0, min(1, count - 1), count - 1}):
        for c in range(len(data[r])):
            cursor = item.getCellByPosition(c, r).createTextCursor()
            cursor.gotoEnd(True)
            cells.append({"row": r, "column": c, "font": cursor.CharFontName, "size": cursor.CharHeight,
                          "bold": cursor.CharWeight > 100, "style": cursor.ParaStyleName})
    return {"rows": [[{"text": t if isinstance(t, str) else str(t)} for t in row] for row in data],
            "width": item.Width, "left": item.HoriOrient == 3, "room": room,
            "relativeSum": item.TableColumnRelativeSum,
            "separators": [s.Position for s in item.TableColumnSeparators], "cells": cells}


def writer_document(doc):
    body, tables = [], []
    end = doc.Text.createTextCursorByRange(doc.Text.End)
    page = doc.StyleFamilies.getByName("PageStyles").getByName(end.PageStyleName)
    room = page.Width - page.LeftMargin - page.RightMargin
    items = doc.Text.createEnumeration()
    while items.hasMoreElements():
        item = items.nextElement()
        if item.supportsService("com.sun.star.text.TextTable"):
            body.append({"table": len(tables)})
            tables.append(table_of(item, room))
        else:
            body.append({"paragraph": item.getString()})
    view = doc.getCurrentController().getViewCursor()
    return {"kind": "writer", "body": body, "tables": tables,
            "collapsed": view.isCollapsed(), "inTable": view.TextTable is not None}


def calc_document(doc):
    sheet = doc.getCurrentController().getActiveSheet()
    cursor = sheet.createCursor()
    cursor.gotoEndOfUsedArea(False)
    end = cursor.getRangeAddress()
    cells = []
    for r in range(end.EndRow + 1):
        for c in range(end.EndColumn + 1):
            cell = sheet.getCellByPosition(c, r)
            kind = cell.getType().value
            if kind == "EMPTY":
                continue
            cells.append({"column": c, "row": r, "type": kind, "string": cell.getString(),
                          "value": cell.getValue()})
    return {"kind": "calc", "cells": cells}


def describe(doc):
    if doc.supportsService("com.sun.star.text.TextDocument"):
        out = writer_document(doc)
    elif doc.supportsService("com.sun.star.sheet.SpreadsheetDocument"):
        out = calc_document(doc)
    else:
        out = {"kind": "other"}
    out["locked"] = doc.hasControllersLocked()
    out["url"] = doc.getURL()
    out["hasLocation"] = doc.hasLocation()
    out["templateUrl"] = doc.DocumentProperties.TemplateURL
    return out


def close_all(desktop):
    for doc in documents(desktop):
        try:
            doc.setModified(False)
        except Exception:
            pass
        doc.close(True)


def main():
    pipe, soffice, command = sys.argv[1:4]
    ctx = connect(pipe, soffice, command == "templates")
    if ctx is None:
        # No suite runs: no documents are open.
        if command == "documents":
            print("[]")
        return
    desktop = ctx.ServiceManager.createInstanceWithContext("com.sun.star.frame.Desktop", ctx)
    if command == "templates":
        templates(desktop, *sys.argv[4:7])
    elif command == "documents":
        print(json.dumps([describe(d) for d in documents(desktop)]))
    elif command == "close":
        close_all(desktop)
    elif command == "quit":
        close_all(desktop)
        try:
            desktop.terminate()
        except Exception:  # the bridge goes down with the suite
            pass


if __name__ == "__main__":
    main()
