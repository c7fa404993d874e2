/*
 * Turns one HelpBook into a Qt help collection. Write saves each page as HTML in a work folder and
 * saves the .qhp project that Project builds, holding contents, keywords and file list. It runs
 * qhelpgenerator to make the .qch, then writes a .qhcp registering that .qch and runs the
 * generator again for the .qhc. Each step runs only if the one before succeeded, and the first
 * failure returns false with a message in error when one is given.
 */
#include "help/HelpGenerator.h"
#include "help/HelpBook.h"
#include "help/HelpFiles.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QProcess>
#include <QXmlStreamWriter>

namespace HelpGenerator {
namespace {

// Writes nested section elements that mirror the contents tree by recursion, each pointing to its
// page's ".html" file.
void WriteContents(QXmlStreamWriter &xml, const HelpContentsEntry &entry)
{
    xml.writeStartElement(QStringLiteral("section"));
    xml.writeAttribute(QStringLiteral("title"), entry.title);
    xml.writeAttribute(QStringLiteral("ref"), entry.page + QStringLiteral(".html"));
    for (const HelpContentsEntry &child : entry.children)
        WriteContents(xml, child);
    xml.writeEndElement();
}

void WriteKeyword(QXmlStreamWriter &xml, const QString &name, const QString &page, const QString &id = {})
{
    xml.writeStartElement(QStringLiteral("keyword"));
    xml.writeAttribute(QStringLiteral("name"), name);
    // An id is written only when given; it lets the help window reach the page by help number or
    // class name.
    if (!id.isEmpty())
        xml.writeAttribute(QStringLiteral("id"), id);
    xml.writeAttribute(QStringLiteral("ref"), page + QStringLiteral(".html"));
    xml.writeEndElement();
}

bool WriteText(const QString &path, const QByteArray &bytes, QString *error)
{
    QFile file(path);
    // Fails on an open error or a short write; error may be null.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size()) {
        if (error)
            *error = QStringLiteral("%1: %2").arg(path, file.errorString());
        return false;
    }
    return true;
}

// Runs the generator; false with what it said when it fails.
bool Generate(const QString &qhelpgenerator, const QStringList &arguments, QString *error)
{
    QProcess process;
    // Merging the channels makes a failure message carry the generator's stdout and stderr
    // together.
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(qhelpgenerator, arguments);
    // Waits up to 120 s. If the program fails to start or does not finish, the message carries the
    // process error instead of its output.
    const bool finished = process.waitForStarted() && process.waitForFinished(120000);
    if (finished && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0)
        return true;
    if (error)
        *error = QStringLiteral("%1 %2 failed: %3")
                     .arg(qhelpgenerator, arguments.join(QLatin1Char(' ')),
                          finished ? QString::fromLocal8Bit(process.readAll()).trimmed() : process.errorString());
    return false;
}

} // namespace

QByteArray Project(const HelpBook &book, const QString &helpName)
{
    QByteArray bytes;
    QXmlStreamWriter xml(&bytes);
    xml.setAutoFormatting(true);
    xml.writeStartDocument();
    xml.writeStartElement(QStringLiteral("QtHelpProject"));
    xml.writeAttribute(QStringLiteral("version"), QStringLiteral("1.0"));
    xml.writeTextElement(QStringLiteral("namespace"), HelpFiles::Namespace(helpName, book.language));
    xml.writeTextElement(QStringLiteral("virtualFolder"), HelpFiles::VirtualFolder());
    xml.writeStartElement(QStringLiteral("filterSection"));
    xml.writeStartElement(QStringLiteral("toc"));
    WriteContents(xml, book.contents);
    xml.writeEndElement();
    xml.writeStartElement(QStringLiteral("keywords"));
    // Page lookup by name for the keyword loop; the pointers refer into book.pages, which is not
    // modified here.
    QHash<QString, const HelpPage *> pages;
    for (const HelpPage &page : book.pages)
        pages.insert(page.name, &page);
    // Each entry of the index under the one spelling it shows; a page's
    // title carries the identifiers of its help numbers and classes.
    for (const HelpIndexEntry &entry : book.index)
        for (const QString &name : entry.pages) {
            const HelpPage *page = pages.value(name);
            // A keyword carries identifiers only when it is the page's own title, by
            // HelpIndex::SameWord, and the page has help numbers or classes. It is then written
            // once per number and once per class: a title with numbers 12 and 13 gives two
            // keywords with ids help-12 and help-13. Other keywords, or names missing from
            // book.pages, are written once without id.
            const bool identified = page && HelpIndex::SameWord(page->title, entry.keyword, book.language) &&
                                    (!page->helpNumbers.isEmpty() || !page->classes.isEmpty());
            if (!identified) {
                WriteKeyword(xml, entry.keyword, name);
                continue;
            }
            for (int number : page->helpNumbers)
                WriteKeyword(xml, entry.keyword, name, HelpFiles::Identifier(number));
            for (const QString &className : page->classes)
                WriteKeyword(xml, entry.keyword, name, HelpFiles::ClassIdentifier(className));
        }
    xml.writeEndElement();
    xml.writeStartElement(QStringLiteral("files"));
    // Every page, generated section pages included, is listed as a file of the project.
    for (const HelpPage &page : book.pages)
        xml.writeTextElement(QStringLiteral("file"), page.name + QStringLiteral(".html"));
    xml.writeEndElement();
    xml.writeEndElement(); // filterSection
    xml.writeEndElement(); // QtHelpProject
    xml.writeEndDocument();
    return bytes;
}

bool Write(const HelpBook &book, const QString &helpBase, const QString &workFolder, const QString &qhelpgenerator,
           QString *error)
{
    // "Help/Zentrova40" gives the help name "Zentrova40", used for the project files and the
    // namespace.
    const QString helpName = QFileInfo(helpBase).fileName();
    const QDir work(workFolder);
    // Both the work folder and the folder that receives the .qch and .qhc are created.
    if (!QDir().mkpath(workFolder) || !QDir().mkpath(QFileInfo(helpBase).absolutePath())) {
        if (error)
            *error = QStringLiteral("cannot create %1").arg(workFolder);
        return false;
    }
    for (const HelpPage &page : book.pages)
        if (!WriteText(work.filePath(page.name + QStringLiteral(".html")), page.html.toUtf8(), error))
            return false;
    const QString project = work.filePath(helpName + QStringLiteral(".qhp"));
    if (!WriteText(project, Project(book, helpName), error))
        return false;
    const QString documentation = QFileInfo(HelpFiles::Documentation(helpBase, book.language)).absoluteFilePath();
    const QString collection = QFileInfo(HelpFiles::Collection(helpBase, book.language)).absoluteFilePath();
    // Old outputs are removed first, so a failed run leaves no older files behind.
    QFile::remove(documentation);
    QFile::remove(collection);
    if (!Generate(qhelpgenerator, {project, QStringLiteral("-s"), QStringLiteral("-o"), documentation}, error))
        return false;
    // The collection registers the pages beside it.
    QByteArray collectionProject;
    // The collection project names the .qch by its absolute path.
    QXmlStreamWriter xml(&collectionProject);
    xml.setAutoFormatting(true);
    xml.writeStartDocument();
    xml.writeStartElement(QStringLiteral("QHelpCollectionProject"));
    xml.writeAttribute(QStringLiteral("version"), QStringLiteral("1.0"));
    xml.writeStartElement(QStringLiteral("docFiles"));
    xml.writeStartElement(QStringLiteral("register"));
    xml.writeTextElement(QStringLiteral("file"), documentation);
    xml.writeEndElement();
    xml.writeEndElement();
    xml.writeEndElement();
    xml.writeEndDocument();
    const QString collectionFile = work.filePath(helpName + QStringLiteral(".qhcp"));
    if (!WriteText(collectionFile, collectionProject, error))
        return false;
    // The second run builds the .qhc that the help window opens.
    return Generate(qhelpgenerator, {collectionFile, QStringLiteral("-s"), QStringLiteral("-o"), collection}, error);
}

} // namespace HelpGenerator
