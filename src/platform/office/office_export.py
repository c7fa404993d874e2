"""Hands a table to the user's LibreOffice through its automation interface.

Zentrova runs this script with the system's Python (the one that has
LibreOffice's "uno" module) and writes one job to its standard input, as a
JSON object:

  kind      "writer" or "calc"
  soffice   the suite's starter
  pipe      the name of the pipe the suite accepts connections on
  bound     seconds to wait for the suite to come up
  template  a template file to make the new document from, or ""
  writer:   text (tab between cells, CR LF after each line), font, size
  calc:     cells: rows of cells, each {"text": s}, {"number": x},
            {"time": seconds, "format": code} or
            {"date": "yyyy-mm-dd", "format": code}

The suite is the user's own: where it runs, it is asked to accept the
pipe; else it is started. Exit status: 0 done, 2 the suite did not come up
in time, 1 anything else (a message on standard error).
"""

import datetime
import json
import subprocess
import sys
import time

import uno
from com.sun.star.beans import PropertyValue
from com.sun.star.connection import NoConnectException
from com.sun.star.frame.DispatchResultState import SUCCESS
from com.sun.star.lang import Locale
from com.sun.star.text.ControlCharacter import PARAGRAPH_BREAK
from com.sun.star.text.HoriOrientation import LEFT

# MacroExecMode.USE_CONFIG_REJECT_CONFIRMATION: the user's macro security
# decides, and nothing is asked; UpdateDocMode.NO_UPDATE: links stay.
LOAD_QUIETLY = (("MacroExecutionMode", 5), ("UpdateDocMode", 0))
RESTART_AFTER = 10.0
COMMAND_WAIT = 10.0


class SuiteNotUp(Exception):
    pass


def properties(pairs):
    out = []
    for name, value in pairs:
        p = PropertyValue()
        p.Name = name
        p.Value = value
        out.append(p)
    return tuple(out)


def start_suite(job):
    # Where the user's suite runs already, it takes these arguments over and
    # opens the pipe; this process then ends at once.
    return subprocess.Popen(
        [job["soffice"], "--accept=pipe,name=%s;urp;" % job["pipe"], "--nologo", "--norestore", "--nodefault"],
        stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
        start_new_session=True, close_fds=True)


def connect(job):
    deadline = time.monotonic() + float(job["bound"])
    local = uno.getComponentContext()
    resolver = local.ServiceManager.createInstanceWithContext("com.sun.star.bridge.UnoUrlResolver", local)
    url = "uno:pipe,name=%s;urp;StarOffice.ComponentContext" % job["pipe"]
    starter = None
    started_at = 0.0
    while True:
        try:
            return resolver.resolve(url)
        except NoConnectException:
            pass
        now = time.monotonic()
        if now > deadline:
            raise SuiteNotUp()
        # A starter that ended without the pipe coming up (a suite that was
        # just closing) is tried again now and then.
        if starter is None or (starter.poll() is not None and now - started_at > RESTART_AFTER):
            starter = start_suite(job)
            started_at = now
        time.sleep(0.25)


def new_document(desktop, template, factory, service):
    if template:
        try:
            doc = desktop.loadComponentFromURL(uno.systemPathToFileUrl(template), "_blank", 0,
                                               properties(LOAD_QUIETLY + (("AsTemplate", True),)))
            if doc is not None and doc.supportsService(service):
                return doc
            if doc is not None:
                doc.close(True)
            print("%s: not a template of this kind, an empty document instead" % template, file=sys.stderr)
        except Exception as e:  # a damaged or unreadable template
            print("%s: %s; an empty document instead" % (template, e.Message if hasattr(e, "Message") else e),
                  file=sys.stderr)
    return desktop.loadComponentFromURL(factory, "_blank", 0, properties(LOAD_QUIETLY))


def to_front(doc):
    try:
        doc.getCurrentController().getFrame().getContainerWindow().toFront()
    except Exception:
        pass


def writer(ctx, desktop, job):
    doc = new_document(desktop, job["template"], "private:factory/swriter", "com.sun.star.text.TextDocument")
    text = doc.Text
    lines = job["text"].split("\r\n")
    if lines and lines[-1] == "":
        lines.pop()
    # The table takes a paragraph of its own: a template's last line keeps
    # its text.
    last = text.createTextCursorByRange(text.End)
    last.gotoStartOfParagraph(True)
    if last.getString():
        text.insertControlCharacter(text.End, PARAGRAPH_BREAK, False)
    selection = text.createTextCursorByRange(text.End)
    text.insertString(selection, "\r".join(lines), True)
    selection.CharFontName = job["font"]
    selection.CharHeight = float(job["size"])
    controller = doc.getCurrentController()
    controller.select(selection)
    dispatcher = ctx.ServiceManager.createInstanceWithContext("com.sun.star.frame.DispatchHelper", ctx)
    frame = controller.getFrame()
    tables_before = doc.TextTables.getCount()
    # Writer's own conversion, with the tab as separator; the heading row in
    # the table heading style.
    convert = properties((("Delimiter", "\t"), ("WithHeader", True), ("RepeatHeaderLines", 0),
                          ("WithBorder", True), ("DontSplitTable", False)))
    if not dispatch_until(dispatcher, frame, ".uno:ConvertTextToTable", convert,
                          lambda result: doc.TextTables.getCount() > tables_before):
        raise RuntimeError("the text was not made a table")
    table = doc.TextTables.getByIndex(doc.TextTables.getCount() - 1)
    cursor = controller.getViewCursor()
    if cursor.TextTable is not None:
        table = cursor.TextTable
    # Fitted to its contents: the table as narrow as its columns need.
    table.HoriOrient = LEFT
    names = table.getCellNames()
    controller.select(table.getCellRangeByName("%s:%s" % (names[0], names[-1])))
    if not dispatch_until(dispatcher, frame, ".uno:SetOptimalColumnWidth", (),
                          lambda result: result.State == SUCCESS):
        print("the table keeps its column widths", file=sys.stderr)
    cursor.gotoRange(table.getCellByName(names[0]).getStart(), False)
    to_front(doc)


def dispatch_until(dispatcher, frame, command, arguments, done):
    # A command reaches the view only once it has taken up the new
    # selection, which the suite does a moment later.
    deadline = time.monotonic() + COMMAND_WAIT
    while True:
        result = dispatcher.executeDispatch(frame, command, "", 0, arguments)
        if done(result):
            return True
        if time.monotonic() > deadline:
            return False
        time.sleep(0.05)


def number_format(doc, code, keys):
    if code not in keys:
        formats = doc.NumberFormats
        locale = Locale("en", "US", "")
        key = formats.queryKey(code, locale, False)
        keys[code] = key if key != -1 else formats.addNew(code, locale)
    return keys[code]


def cell_value(cell, null_date):
    if "number" in cell:
        return float(cell["number"])
    if "time" in cell:
        return float(cell["time"]) / 86400.0
    if "date" in cell:
        return float((datetime.date.fromisoformat(cell["date"]) - null_date).days)
    return cell.get("text", "")


def calc(ctx, desktop, job):
    doc = new_document(desktop, job["template"], "private:factory/scalc", "com.sun.star.sheet.SpreadsheetDocument")
    controller = doc.getCurrentController()
    sheet = controller.getActiveSheet()
    column, row = current_cell(controller)
    rows = job["cells"]
    if not rows:
        to_front(doc)
        return
    width = max(len(r) for r in rows)
    nd = doc.NullDate
    null_date = datetime.date(nd.Year, nd.Month, nd.Day)
    data = tuple(tuple(cell_value(c, null_date) for c in r) + ("",) * (width - len(r)) for r in rows)
    target = sheet.getCellRangeByPosition(column, row, column + width - 1, row + len(rows) - 1)
    target.setDataArray(data)
    # Empty fields leave empty cells, as a paste of such text does. Times and
    # dates show as they were written: one format per run of a column.
    keys = {}
    for c in range(width):
        start = 0
        for r in range(len(rows) + 1):
            code = rows[r][c].get("format") if r < len(rows) and c < len(rows[r]) else None
            first = rows[start][c].get("format") if c < len(rows[start]) else None
            if r == len(rows) or code != first:
                if first is not None:
                    sheet.getCellRangeByPosition(column + c, row + start, column + c, row + r - 1).NumberFormat = \
                        number_format(doc, first, keys)
                start = r
    to_front(doc)


def current_cell(controller):
    selection = controller.getSelection()
    if hasattr(selection, "getRangeAddress"):
        address = selection.getRangeAddress()
        return address.StartColumn, address.StartRow
    if hasattr(selection, "getRangeAddresses"):
        addresses = selection.getRangeAddresses()
        if addresses:
            return addresses[0].StartColumn, addresses[0].StartRow
    return 0, 0


def main():
    job = json.load(sys.stdin)
    try:
        ctx = connect(job)
    except SuiteNotUp:
        print("LibreOffice did not come up within %s s" % job["bound"], file=sys.stderr)
        return 2
    desktop = ctx.ServiceManager.createInstanceWithContext("com.sun.star.frame.Desktop", ctx)
    {"writer": writer, "calc": calc}[job["kind"]](ctx, desktop, job)
    return 0


if __name__ == "__main__":
    try:
        sys.exit(main())
    except Exception as e:
        print("LibreOffice: %s" % (e.Message if hasattr(e, "Message") else e), file=sys.stderr)
        sys.exit(1)
