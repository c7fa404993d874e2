"""Hands a table to the user's LibreOffice through its automation interface.

Zentrova runs this script with the system's Python (the one that has
LibreOffice's "uno" module) and writes one job to its standard input, as a
JSON object in UTF-8:

  kind      "writer" or "calc"
  soffice   the suite's starter
  pipe      the name of the pipe the suite accepts connections on
  bound     seconds to wait for the suite to come up
  template  a template file to make the new document from, or ""
  writer:   text (tab between cells, CR LF after each line), font, size
  calc:     cells: rows of cells, each a string (text), a number,
            {"time": seconds, "format": code} or
            {"date": "yyyy-mm-dd", "format": code}

  pause     (tests) a file the script makes once the table is in the
            document while its controllers are locked; it then waits there
            until it is ended

The suite is the user's own: where it runs, it is asked to accept the
pipe; else it is started. The pipe is used only while its socket and the
process listening on it belong to the user. While the suite works on the
job, the script says "working" on standard output every few seconds; where
the suite shows its documents on another display than the script's (one
instance per user profile: a user's second desktop reaches the first's
suite), it says "display NAME" there.

Ended by SIGTERM (Zentrova gave the job up), the script unlocks the
document's controllers, removes its temporary folder and ends with exit
status 4. Else: 0 done (the whole table is in the document), 2 the suite
did not come up in time, 3 the pipe is not the user's, 1 anything else; a
message on standard error.
"""

import datetime
import json
import os
import re
import shutil
import signal
import stat
import socket
import struct
import subprocess
import sys
import tempfile
import threading
import time
import zipfile
from xml.sax.saxutils import escape, quoteattr

import uno
from com.sun.star.awt import FontDescriptor
from com.sun.star.awt.FontWeight import BOLD
from com.sun.star.beans import PropertyValue
from com.sun.star.connection import NoConnectException
from com.sun.star.lang import Locale

# MacroExecMode.USE_CONFIG_REJECT_CONFIRMATION: the user's macro security
# decides, and nothing is asked; UpdateDocMode.NO_UPDATE: links stay.
LOAD_QUIETLY = (("MacroExecutionMode", 5), ("UpdateDocMode", 0))
RESTART_AFTER = 10.0
PROGRESS_EVERY = 2.0
EXIT_FAILED, EXIT_NOT_UP, EXIT_REFUSED, EXIT_GIVEN_UP = 1, 2, 3, 4
# How often the script looks whether it was asked to end.
LOOK_FOR_END = 0.05

# Table cells: the room beside the text, and what the columns get beyond
# their widest text so that hinting and kerning never wrap it; what the
# table leaves of the page's text width for the suite's rounding of its
# columns (1/100 mm).
CELL_PADDING = 100
CELL_SLACK = 60
ROOM_SLACK = 10
BORDER = "0.5pt solid #000000"
# Fonts are measured at this many pixels to the em.
MEASURE_EM = 1000
POINT = 2540.0 / 72.0  # 1/100 mm
WORD_BREAKS = re.compile(r"(?<=\S) +(?=\S)")
NOT_IN_DOCUMENTS = re.compile("[\x00-\x08\x0b\x0c\x0e-\x1f\ud800-\udfff\ufffe\uffff]")


class SuiteNotUp(Exception):
    pass


class PipeRefused(Exception):
    pass


class GivenUp(BaseException):
    """SIGTERM: Zentrova gave the job up."""


class Leftovers:
    """What the job leaves behind while it runs: its temporary folders and
    the document whose controllers it locked. Given up, the script removes
    and unlocks them from its main thread while the job's thread may still
    wait for the suite: the user's document shows its contents again and
    nothing stays in the temporary folder."""

    def __init__(self):
        self._guard = threading.Lock()
        self._folders = set()
        self._locked = None
        self._given_up = False

    def folder(self):
        path = tempfile.mkdtemp(prefix="zentrova-office-")
        with self._guard:
            self._folders.add(path)
            given_up = self._given_up
        if given_up:
            self.remove(path)
            raise GivenUp()
        return path

    def remove(self, path):
        with self._guard:
            self._folders.discard(path)
        shutil.rmtree(path, ignore_errors=True)

    def lock(self, doc):
        # Locked and noted in one step: given up at any moment, the
        # controllers are unlocked exactly once.
        with self._guard:
            if self._given_up:
                raise GivenUp()
            doc.lockControllers()
            self._locked = doc

    def unlock(self):
        with self._guard:
            doc, self._locked = self._locked, None
        if doc is not None:
            doc.unlockControllers()

    def give_up(self):
        with self._guard:
            self._given_up = True
            folders, self._folders = self._folders, set()
        for path in folders:
            shutil.rmtree(path, ignore_errors=True)
        try:
            self.unlock()
        except Exception:  # the suite is gone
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
    # opens the pipe; this process then ends at once. The suite keeps its
    # crash recovery: no --norestore.
    return subprocess.Popen(
        [job["soffice"], "--accept=pipe,name=%s;urp;" % job["pipe"], "--nologo", "--nodefault"],
        stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
        start_new_session=True, close_fds=True)


def pipe_socket(name):
    """The socket of the suite's pipe `name`: the suite's pipes of a user
    live in /tmp (in /var/tmp where /tmp cannot be written) as
    OSL_PIPE_<uid>_<name>."""
    folder = "/tmp" if os.access("/tmp", os.W_OK) else "/var/tmp"
    return folder, os.path.join(folder, "OSL_PIPE_%d_%s" % (os.getuid(), name))


def users_pipe(name):
    """True where the pipe's socket is there and the user's, False where
    nothing is there yet; PipeRefused where something else holds its place
    (another user may make it first in a shared folder)."""
    folder, path = pipe_socket(name)
    uid = os.getuid()
    shared = os.lstat(folder)
    # Others may not take a name of the user's from the folder: it is the
    # user's or the system's, and sticky where others may write into it.
    if (not stat.S_ISDIR(shared.st_mode) or shared.st_uid not in (0, uid)
            or (shared.st_mode & 0o022 and not shared.st_mode & stat.S_ISVTX)):
        raise PipeRefused("%s: a folder others may change" % folder)
    try:
        found = os.lstat(path)
    except FileNotFoundError:
        return False
    if not stat.S_ISSOCK(found.st_mode):
        raise PipeRefused("%s: not a socket" % path)
    if found.st_uid != uid:
        raise PipeRefused("%s: belongs to user %d, not to this user" % (path, found.st_uid))
    return True


def suite_process(name):
    """The process that listens on the pipe, told by the socket itself (its
    peer's credentials); PipeRefused where it is another user's."""
    _, path = pipe_socket(name)
    with socket.socket(socket.AF_UNIX, socket.SOCK_STREAM) as probe:
        probe.connect(path)
        pid, uid, _ = struct.unpack("3i", probe.getsockopt(socket.SOL_SOCKET, socket.SO_PEERCRED,
                                                           struct.calcsize("3i")))
    if uid != os.getuid():
        raise PipeRefused("%s: answered by user %d, not by this user" % (path, uid))
    return pid


def processor_time(pid):
    try:
        with open("/proc/%d/stat" % pid) as stat:
            fields = stat.read().rsplit(")", 1)[1].split()
        return int(fields[11]) + int(fields[12])
    except (OSError, IndexError, ValueError):
        return None


class Progress(threading.Thread):
    """Says "working" on standard output while the suite works on the job
    (its processor time grows): Zentrova does not give up a big table while
    the suite works on it."""

    def __init__(self, pid):
        super().__init__(daemon=True)
        self._pid = pid

    def run(self):
        last = processor_time(self._pid)
        while last is not None:
            time.sleep(PROGRESS_EVERY)
            now = processor_time(self._pid)
            if now is not None and now > last:
                print("working", flush=True)
            last = now


def display_of(environment):
    """The display a process shows on, from its environment: Wayland's, else
    X's without its screen number; "" for none."""
    wayland = environment.get("WAYLAND_DISPLAY", "")
    if wayland:
        return wayland
    return re.sub(r"\.\d+$", "", environment.get("DISPLAY", ""))


def suite_display(pid):
    """The display the suite `pid` shows its documents on; None where its
    environment cannot be read."""
    try:
        with open("/proc/%d/environ" % pid, "rb") as f:
            pairs = f.read().split(b"\0")
    except OSError:
        return None
    environment = {}
    for pair in pairs:
        name, _, value = pair.decode("utf-8", "replace").partition("=")
        environment[name] = value
    return display_of(environment)


def connect(job):
    if not re.fullmatch(r"[A-Za-z0-9_]{1,64}", job["pipe"]):
        raise PipeRefused("%r: not a pipe name" % job["pipe"])
    deadline = time.monotonic() + float(job["bound"])
    local = uno.getComponentContext()
    resolver = local.ServiceManager.createInstanceWithContext("com.sun.star.bridge.UnoUrlResolver", local)
    url = "uno:pipe,name=%s;urp;StarOffice.ComponentContext" % job["pipe"]
    starter = None
    started_at = 0.0
    while True:
        # Checked right before each connection: a socket of the user's in
        # that folder cannot be replaced by another user's.
        if users_pipe(job["pipe"]):
            try:
                pid = suite_process(job["pipe"])
                ctx = resolver.resolve(url)
                Progress(pid).start()
                return ctx, pid
            except (NoConnectException, OSError):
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
            url = uno.systemPathToFileUrl(template)
            doc = desktop.loadComponentFromURL(url, "_blank", 0, properties(LOAD_QUIETLY + (("AsTemplate", True),)))
            if doc is not None and doc.supportsService(service):
                # The new document names the template it was made from (the
                # spreadsheet's reader of such templates leaves it out).
                if not doc.DocumentProperties.TemplateURL:
                    doc.DocumentProperties.TemplateURL = url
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


def table_rows(text):
    lines = text.split("\r\n")
    if lines and lines[-1] == "":
        lines.pop()
    return [line.split("\t") for line in lines]


class TextWidths:
    """Widths of texts in a font as the suite lays them out, in 1/100 mm at
    `size` points: its own measure of each character."""

    def __init__(self, ctx, font, size, bold):
        toolkit = ctx.ServiceManager.createInstanceWithContext("com.sun.star.awt.Toolkit", ctx)
        descriptor = FontDescriptor()
        descriptor.Name = font
        descriptor.Height = MEASURE_EM
        if bold:
            descriptor.Weight = BOLD
        self._font = toolkit.createScreenCompatibleDevice(1, 1).getFont(descriptor)
        self._scale = size * POINT / MEASURE_EM
        self._chars = dict(zip(map(chr, range(32, 256)), self._font.getCharWidths(32, 255)))
        self._texts = {}

    def _char(self, c):
        width = self._chars.get(c)
        if width is None:
            width = self._chars[c] = self._font.getStringWidth(c)
        return width

    def of(self, text):
        width = self._texts.get(text)
        if width is None:
            width = self._texts[text] = sum(map(self._char, text)) * self._scale
        return width

    def longest_word(self, text):
        # A line breaks only at blanks between words: the blanks a number
        # is padded with stay with it.
        return max(map(self.of, WORD_BREAKS.split(text))) if " " in text else self.of(text)


def column_widths(rows, width, plain, bold, room):
    """Each column as wide as its widest text where the table fits `room`;
    else the columns share the room beyond their longest words in the
    measure of what they lack. Where even those do not fit, the narrow
    columns keep their longest words and the wide ones share the rest
    alike, their words broken by the suite: the table is never wider than
    the room."""
    extra = 2 * CELL_PADDING + CELL_SLACK
    need = [extra] * width
    least = [extra] * width
    for r, row in enumerate(rows):
        widths = bold if r == 0 else plain
        for c, cell in enumerate(row):
            if cell:
                need[c] = max(need[c], widths.of(cell) + extra)
                least[c] = max(least[c], widths.longest_word(cell) + extra)
    if sum(need) <= room:
        return need
    if sum(least) <= room:
        share = (room - sum(least)) / (sum(need) - sum(least))
        return [m + (n - m) * share for n, m in zip(need, least)]
    return capped(least, room)


def capped(widths, room):
    """`widths` cut to one cap so that together they fill `room`: those
    below it stay as they are."""
    cap_at = room / len(widths)
    left, rest = room, len(widths)
    for w in sorted(widths):
        if w > left / rest:
            cap_at = left / rest
            break
        left -= w
        rest -= 1
    return [min(w, cap_at) for w in widths]


def odf_text(text):
    # Blanks are kept as they are (the formats pad numbers with them): in
    # the document format each is a space element. A line break in a cell
    # stays one; characters no document may hold (control characters from a
    # device's text) show as the replacement character.
    text = NOT_IN_DOCUMENTS.sub("\ufffd", escape(text).replace(" ", "<text:s/>"))
    return text.replace("\r\n", "\n").replace("\r", "\n").replace("\n", "<text:line-break/>")


def table_document(rows, width, columns, font, size):
    """An OpenDocument text holding the table alone: its columns as given,
    the heading row first (bold, centred, as a table heading), every cell
    in the font and size."""
    mm = lambda v: "%.2fmm" % (v / 100.0)
    styles = ['<style:style style:name="T" style:family="table"><style:table-properties style:width=%s '
              'table:align="left"/></style:style>' % quoteattr(mm(sum(columns)))]
    for c, w in enumerate(columns):
        styles.append('<style:style style:name="C%d" style:family="table-column"><style:table-column-properties '
                      'style:column-width=%s/></style:style>' % (c, quoteattr(mm(w))))
    styles.append('<style:style style:name="D" style:family="table-cell"><style:table-cell-properties '
                  'fo:padding-left="%s" fo:padding-right="%s" fo:padding-top="0mm" fo:padding-bottom="0mm" '
                  'fo:border=%s/></style:style>' % (mm(CELL_PADDING), mm(CELL_PADDING), quoteattr(BORDER)))
    text = 'style:font-name="F" fo:font-size="%gpt" style:font-size-asian="%gpt" style:font-size-complex="%gpt"' % (
        size, size, size)
    styles.append('<style:style style:name="P" style:family="paragraph" style:parent-style-name="Table_20_Contents">'
                  '<style:paragraph-properties fo:margin-top="0mm" fo:margin-bottom="0mm"/>'
                  '<style:text-properties %s/></style:style>' % text)
    styles.append('<style:style style:name="H" style:family="paragraph" style:parent-style-name="Table_20_Heading">'
                  '<style:paragraph-properties fo:margin-top="0mm" fo:margin-bottom="0mm" fo:text-align="center"/>'
                  '<style:text-properties %s fo:font-weight="bold" style:font-weight-asian="bold" '
                  'style:font-weight-complex="bold"/></style:style>' % text)
    out = ['<?xml version="1.0" encoding="UTF-8"?>'
           '<office:document-content xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0" '
           'xmlns:style="urn:oasis:names:tc:opendocument:xmlns:style:1.0" '
           'xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0" '
           'xmlns:table="urn:oasis:names:tc:opendocument:xmlns:table:1.0" '
           'xmlns:fo="urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0" '
           'xmlns:svg="urn:oasis:names:tc:opendocument:xmlns:svg-compatible:1.0" office:version="1.2">'
           '<office:font-face-decls><style:font-face style:name="F" svg:font-family=%s/></office:font-face-decls>'
           '<office:automatic-styles>' % quoteattr(font),
           "".join(styles),
           '</office:automatic-styles><office:body><office:text><table:table table:style-name="T">',
           "".join('<table:table-column table:style-name="C%d"/>' % c for c in range(width))]
    for r, row in enumerate(rows):
        cell = '<table:table-cell table:style-name="D"><text:p text:style-name="%s">' % ("H" if r == 0 else "P")
        out.append("<table:table-row>")
        out.append("".join(cell + odf_text(t) + "</text:p></table:table-cell>" for t in row))
        out.append((cell + "</text:p></table:table-cell>") * (width - len(row)))
        out.append("</table:table-row>")
    out.append("</table:table></office:text></office:body></office:document-content>")
    manifest = ('<?xml version="1.0" encoding="UTF-8"?><manifest:manifest '
                'xmlns:manifest="urn:oasis:names:tc:opendocument:xmlns:manifest:1.0" manifest:version="1.2">'
                '<manifest:file-entry manifest:full-path="/" '
                'manifest:media-type="application/vnd.oasis.opendocument.text"/>'
                '<manifest:file-entry manifest:full-path="content.xml" manifest:media-type="text/xml"/>'
                '<manifest:file-entry manifest:full-path="styles.xml" manifest:media-type="text/xml"/>'
                '</manifest:manifest>')
    # The table styles the cells' paragraphs refer to, by their names.
    named = ('<?xml version="1.0" encoding="UTF-8"?><office:document-styles '
             'xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0" '
             'xmlns:style="urn:oasis:names:tc:opendocument:xmlns:style:1.0" office:version="1.2"><office:styles>'
             '<style:style style:name="Table_20_Contents" style:display-name="Table Contents" '
             'style:family="paragraph" style:class="extra"/>'
             '<style:style style:name="Table_20_Heading" style:display-name="Table Heading" '
             'style:family="paragraph" style:parent-style-name="Table_20_Contents" style:class="extra"/>'
             '</office:styles></office:document-styles>')
    return "".join(out), manifest, named


def write_table_document(folder, parts):
    content, manifest, named = parts
    path = os.path.join(folder, "table.odt")
    with zipfile.ZipFile(path, "w") as odt:
        odt.writestr(zipfile.ZipInfo("mimetype"), "application/vnd.oasis.opendocument.text")
        odt.writestr("META-INF/manifest.xml", manifest, compress_type=zipfile.ZIP_DEFLATED)
        odt.writestr("styles.xml", named, compress_type=zipfile.ZIP_DEFLATED)
        odt.writestr("content.xml", content.encode("utf-8"), compress_type=zipfile.ZIP_DEFLATED)
    return path


def text_room(doc, at):
    """The width of the page's text area at `at` (1/100 mm)."""
    page = doc.StyleFamilies.getByName("PageStyles").getByName(at.PageStyleName)
    return page.Width - page.LeftMargin - page.RightMargin


def body_items(doc):
    found = []
    items = doc.Text.createEnumeration()
    while items.hasMoreElements():
        found.append(items.nextElement())
    return found


def writer(ctx, desktop, job, leftovers):
    rows = table_rows(job["text"])
    if not rows:
        raise RuntimeError("no table to hand over")
    width = max(len(row) for row in rows)
    font, size = job["font"], float(job["size"])
    doc = new_document(desktop, job["template"], "private:factory/swriter", "com.sun.star.text.TextDocument")
    text = doc.Text
    # The table goes after the last paragraph: a template's last line keeps
    # its text, an empty last paragraph is taken by the table.
    last = text.createTextCursorByRange(text.End)
    last.gotoStartOfParagraph(True)
    took_empty = last.getString() == ""
    end = text.createTextCursorByRange(text.End)
    columns = column_widths(rows, width, TextWidths(ctx, font, size, False), TextWidths(ctx, font, size, True),
                            text_room(doc, end) - ROOM_SLACK)
    before = set(doc.TextTables.getElementNames())
    # The suite's own reader of its document format makes the table: a
    # table of thousands of rows in seconds. The controllers stay locked
    # while the table comes in and is checked and placed and the window is
    # brought to the front, so the suite lays out nothing meanwhile; from
    # then on it lays the table out on its pages, which takes minutes for
    # the largest tables, and this script need not wait for it.
    folder = leftovers.folder()
    try:
        path = write_table_document(folder, table_document(rows, width, columns, font, size))
        leftovers.lock(doc)
        try:
            end.insertDocumentFromURL(uno.systemPathToFileUrl(path), properties((("FilterName", "writer8"),)))
            table = the_new_table(doc, before, len(rows), width)
            if took_empty:
                drop_empty_paragraph_before(doc, table)
            view = doc.getCurrentController().getViewCursor()
            view.gotoRange(table.getCellByPosition(0, 0).getStart(), False)
            # Brought to the front while still locked: the suite then lays
            # the page out after this script, not during its call.
            to_front(doc)
            if job.get("pause"):
                pause_here(job["pause"])
        finally:
            leftovers.unlock()
    finally:
        leftovers.remove(folder)


def pause_here(path):
    """For the tests: a job that stops where it holds the most."""
    with open(path, "w"):
        pass
    threading.Event().wait()


def the_new_table(doc, before, rows, columns):
    """The one table the document holds beyond those `before`, of `rows`
    rows and `columns` columns; anything else is a failure."""
    made = [name for name in doc.TextTables.getElementNames() if name not in before]
    if len(made) != 1:
        raise RuntimeError("the document holds %d new tables, not one" % len(made))
    table = doc.TextTables.getByName(made[0])
    got_rows, got_columns = table.getRows().getCount(), table.getColumns().getCount()
    if (got_rows, got_columns) != (rows, columns):
        raise RuntimeError("the table has %d rows of %d columns, not %d of %d"
                           % (got_rows, got_columns, rows, columns))
    return table


def drop_empty_paragraph_before(doc, table):
    items = body_items(doc)
    at = next(i for i, item in enumerate(items)
              if item.supportsService("com.sun.star.text.TextTable") and item.getName() == table.getName())
    if at > 0 and items[at - 1].supportsService("com.sun.star.text.Paragraph") and items[at - 1].getString() == "":
        items[at - 1].dispose()


def number_format(doc, code, keys):
    if code not in keys:
        formats = doc.NumberFormats
        locale = Locale("en", "US", "")
        key = formats.queryKey(code, locale, False)
        keys[code] = key if key != -1 else formats.addNew(code, locale)
    return keys[code]


def cell_value(cell, null_date):
    if isinstance(cell, (int, float)):
        return float(cell)
    if isinstance(cell, str):
        return cell
    if "time" in cell:
        return float(cell["time"]) / 86400.0
    return float((datetime.date.fromisoformat(cell["date"]) - null_date).days)


def cell_format(rows, r, c):
    cell = rows[r][c] if c < len(rows[r]) else None
    return cell.get("format") if isinstance(cell, dict) else None


def calc(ctx, desktop, job, leftovers):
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
        first = cell_format(rows, 0, c)
        for r in range(1, len(rows) + 1):
            code = cell_format(rows, r, c) if r < len(rows) else None
            if r == len(rows) or code != first:
                if first is not None:
                    sheet.getCellRangeByPosition(column + c, row + start, column + c, row + r - 1).NumberFormat = \
                        number_format(doc, first, keys)
                start, first = r, code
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


def run(job, leftovers, outcome):
    """The job, on a thread of its own: the main thread stays free to hear
    that the job was given up whatever the suite's call in progress."""
    try:
        ctx, pid = connect(job)
        desktop = ctx.ServiceManager.createInstanceWithContext("com.sun.star.frame.Desktop", ctx)
        {"writer": writer, "calc": calc}[job["kind"]](ctx, desktop, job, leftovers)
        outcome["display"] = suite_display(pid)
    except BaseException as e:
        outcome["error"] = e


def given_up(signum, frame):
    raise GivenUp()


def main():
    job = json.loads(sys.stdin.buffer.read().decode("utf-8"))
    leftovers = Leftovers()
    outcome = {}
    worker = threading.Thread(target=run, args=(job, leftovers, outcome), daemon=True)
    signal.signal(signal.SIGTERM, given_up)
    try:
        worker.start()
        while worker.is_alive():
            worker.join(LOOK_FOR_END)
        error = outcome.get("error")
        if isinstance(error, SuiteNotUp):
            print("LibreOffice did not come up within %s s" % job["bound"], file=sys.stderr)
            return EXIT_NOT_UP
        if isinstance(error, PipeRefused):
            print("LibreOffice: the pipe is refused (%s)" % error, file=sys.stderr)
            return EXIT_REFUSED
        if error is not None:
            raise error
        shown = outcome.get("display")
        if shown and shown != display_of(os.environ):
            print("display %s" % shown, flush=True)
        return 0
    except GivenUp:
        signal.signal(signal.SIGTERM, signal.SIG_IGN)
        leftovers.give_up()
        print("LibreOffice: the job was given up", file=sys.stderr, flush=True)
        # The job's thread may still wait for the suite.
        os._exit(EXIT_GIVEN_UP)


if __name__ == "__main__":
    sys.stderr.reconfigure(encoding="utf-8", errors="backslashreplace")
    try:
        sys.exit(main())
    except Exception as e:
        print("LibreOffice: %s" % (e.Message if hasattr(e, "Message") else e), file=sys.stderr)
        sys.exit(EXIT_FAILED)
