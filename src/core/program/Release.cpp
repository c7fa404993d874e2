/*
 * Builds the two edition descriptions and keeps the installed one in a file-level global that the
 * rest of the program reads through Current(). Release40 relies on the field defaults of
 * ReleaseInfo and EditionBehaviour, while Release30 overrides the feature set and many behaviour
 * fields. Install copies a whole description over the global. References from Current() stay valid
 * but show the new values, and Release::Scoped puts the previous description back.
 */
#include "core/program/Release.h"
#include "core/files/WinPath.h"
#include "core/text/Sprachen.h"

namespace Release {
namespace {
// Holds the release 4.0 description until Install replaces it.
ReleaseInfo gCurrent = Release40();
}

ReleaseInfo Release40()
{
    ReleaseInfo r;
    r.edition = Edition::Release40;
    r.title = QStringLiteral("Zentrova 4.0");
    r.executableName = QStringLiteral("zentrova40");
    // maxReadVersion keeps its default of 255, so this edition refuses only files whose format is
    // above 255.
    r.formatVersion = 41;
    r.helpFile = QStringLiteral("Help/Zentrova40");
    r.studioCaption = QStringLiteral("Zentrova Studio 4.0");
    r.splashMilliseconds = 800;
    r.settingsFolder = QStringLiteral("Settings");
    r.updateProgram = QStringLiteral("Zentrova-Studio40(Update).exe");
    return r;
}

ReleaseInfo Release30()
{
    ReleaseInfo r;
    r.edition = Edition::Release30;
    r.title = QStringLiteral("Zentrova 3.0");
    r.executableName = QStringLiteral("zentrova30");
    r.formatVersion = 3;
    // Reads no format above the one it writes: RefusalOfVersion turns a file of format 4 or 41
    // into a message.
    r.maxReadVersion = 3;
    r.helpFile = QStringLiteral("Help/Zentrova30");
    r.studioCaption = QStringLiteral("Zentrova Studio 3.0");
    r.splashMilliseconds = 1200;
    // With an empty settings folder, SettingsFile joins names directly to the program folder.
    r.settingsFolder.clear();
    r.updateProgram = QStringLiteral("Zentrova-Studio30(Update).exe");
    // Starts from every feature and removes each one this edition lacks, so any Feature not named
    // here stays present in release 3.0.
    r.features = FeatureSet::All()
                     .Without(Feature::NumberFormats)
                     .Without(Feature::Hotkeys)
                     .Without(Feature::TextPins)
                     .Without(Feature::ConfigurationTree)
                     .Without(Feature::SupportedHardware)
                     .Without(Feature::RubberBandWires)
                     .Without(Feature::WheelZoom)
                     .Without(Feature::PropertyCopy)
                     .Without(Feature::StartBackup)
                     .Without(Feature::RestoreComponentStates)
                     .Without(Feature::GenericPropertyDialog)
                     .Without(Feature::DanglingWireCleanUp)
                     .Without(Feature::LibrarySearch)
                     .Without(Feature::LibraryShowHide)
                     .Without(Feature::PanelPageCommands)
                     .Without(Feature::ConfigurationMenu)
                     .Without(Feature::Forum)
                     .Without(Feature::ElementFrames)
                     .Without(Feature::ApplicationConfiguration)
                     .Without(Feature::PanelGridColour)
                     .Without(Feature::FinePanelSteps)
                     .Without(Feature::ComponentOptions);
    EditionBehaviour &b = r.behaviour;
    // Number texts use "." and only the leading-number reading (formats::LeadingNumber) instead of
    // the full one.
    b.numberTextPoint = QLatin1Char('.');
    b.fullTextToNumber = false;
    b.comPortCount = 20;
    b.serialReadBuffer = 0;
    b.stopWatchCountsTenths = true;
    b.stepDelayMaxSteps = 10;
    b.stepDelayBitsOnly = true;
    b.dataFilesInProgramFolder = true;
    b.fileComponentsWithoutDefaults = true;
    b.ddeServerPinPrefix = QStringLiteral("W");
    b.ddeServerItemMark = QStringLiteral("_W");
    b.tcpLinkName = QStringLiteral("TCP connection");
    b.tcpHelpContext = 18750;
    b.cascadeNewElements = false;
    b.newCounterHeight = 34;
    b.ledBarSizedByItsLeds = true;
    b.analyserCursorOnDisplay = true;
    b.phidgetsCaptionWord = QStringLiteral("Pidgets");
    b.vmodulAdHighestCom = 20;
    b.meilhausBoardFromList = false;
    b.ledSensorOutputs = false;
    b.counterWritesEveryStep = false;
    b.textDisplayStartWordTranslated = false;
    b.textDisplayOwnElement = false;
    b.scopeSymbolShowsScreen = false;
    b.digitalAdjustorsOwnElements = false;
    // Designated initialisers replace the whole record, so a field left out takes the struct's
    // default: table.fontName stays "Arial".
    b.ytRecorder = {.shortControls = true,
                    .startPin = QStringLiteral("|RUN"),
                    .graphFiles = false,
                    .connectedChannelsOnly = false};
    b.table = {.dateColumn = false,
               .menuAndExports = false,
               .created = QSize(208, 134),
               .fontHeight = 14,
               .channelWidth = 60,
               .timeWidth = 70};
    b.panelWindow = {.gridShownWhileHeld = true, .propertiesButtonApart = true};
    return r;
}

// The reference stays valid for the program's life, but its contents change with every Install.
const ReleaseInfo &Current()
{
    return gCurrent;
}

void Install(const ReleaseInfo &info)
{
    // Replaces every field, including the private edition and format versions.
    gCurrent = info;
}

int WriteVersion()
{
    // Record writers follow this, so under Release::Scoped with the other edition's description
    // they write that edition's layout.
    return Current().formatVersion;
}

QString SettingsFile(const QString &programFolder, const QString &name)
{
    // For "EXPZEN.INI", release 4.0 gives the file inside "Settings" below the program folder, and
    // release 3.0 gives it in the program folder itself.
    const QString &folder = Current().settingsFolder;
    return folder.isEmpty() ? WinPath::Join(programFolder, name)
                            : WinPath::Join(WinPath::Join(programFolder, folder), name);
}

QString RefusalOfVersion(int fileVersion)
{
    // Compares with the highest readable format, not the written one, and an equal version is
    // accepted.
    const int own = Current().maxReadVersion;
    if (fileVersion <= own)
        return {};
    // Gives Sprachen::Pick one text per language; each names the file's format, the program title
    // and the highest readable format.
    return Sprachen::Pick(
        QStringLiteral("Die Datei wurde mit einer neueren Programmversion gespeichert (Dateiformat %1) und kann von %2 "
                       "nicht gelesen werden (Dateiformat bis %3).")
            .arg(fileVersion)
            .arg(Current().title)
            .arg(own),
        QStringLiteral("The file was saved by a later version of the program (file format %1) and cannot be read by %2 "
                       "(file formats up to %3).")
            .arg(fileVersion)
            .arg(Current().title)
            .arg(own),
        QStringLiteral("Le fichier a été enregistré par une version plus récente du programme (format %1) et ne peut "
                       "pas être lu par %2 (formats jusqu'à %3).")
            .arg(fileVersion)
            .arg(Current().title)
            .arg(own));
}

} // namespace Release
