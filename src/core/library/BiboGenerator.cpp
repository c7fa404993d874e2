/*
 * Builds the library file of each group from a fixed table that lists, for each group number, the
 * component class names in library order. ClassesOf splits one table row and GroupOf searches the
 * rows. LibraryBytes creates each listed class the registry knows, appends the hosted entries of
 * that group and writes the sheet as library bytes. WriteAll runs LibraryBytes for every group
 * number below BiboGroups::kCount, writes the files that changed and removes those left empty.
 * Unassigned reports the registered component classes that no row lists.
 */
#include "core/program/Release.h"
#include "core/library/BiboGenerator.h"
#include "core/library/BiboGroups.h"
#include "core/model/ClassRegistry.h"
#include "core/model/Iobt.h"
#include "core/model/ObjectKinds.h"
#include "core/sheet/Platine.h"
#include "core/files/PlainFile.h"
#include "core/project/ProjectFile.h"
#include "core/sheet/SheetStream.h"
#include <QDir>
#include <QFile>

namespace BiboGenerator {
namespace {

// One table row: a group number and its class names in one blank-separated string, which ClassesOf
// splits each time it is asked.
struct GroupClasses {
    int group;
    const char *classes; // blank-separated, in library order
};

// Which component goes into which group. A class appears once; sheet
// objects that are no components (wires, texts) and macros (the macros
// view shows those of the macro folder) are in no group. The macro pin
// stands among the miscellaneous parts, beside the jumps.
constexpr GroupClasses kContents[] = {
    {0, "TBTTaster TBTSchalter TBTDPoti TBTDSlider TBTRaendel TBTHexInput TBTAuswahlliste TBTSetliste TBTTastatur"},
    {1, "TBTPoti TBTSlider TBTAnalogSchalter TBTAnalogSchalter2 TBTAnalogTaster TBTAnalogTaster2 TBTJoyst "
         "TBTNumEingabe TBTFest"},
    {2, "TBTAnd TBTOr TBTNand TBTNor TBTExor TBTInverter TBTBustreiber"},
    {3, "TBTRSFF TBTRSFFZ TBTRSFFF TBTJKFF TBTDFFZ TBTDFFF"},
    {4, "TBTCNT4 TBTCNT8 TBTCNT16 TBTCNT4D TBTCNTL TBTCNTL8 TBTCNTL16 TBTCNTLD TBTFreqCount"},
    {5, "TBTREG2 TBTREG4 TBTREG8 TBTREG16 TBTREG2_T TBTREG4_T TBTREG8_T TBTREG16_T"},
    {6, "TBTSREG TBTSREG8 TBTSREG16 TBTSREGL TBTSREGL8 TBTSREGL16"},
    {7, "TBTMUX2 TBTMUX4 TBTMUX8 TBTMUX16 TBTDMUX2 TBTDMUX4 TBTDMUX8 TBTDMUX16"},
    {8, "TBTADD2 TBTADD4 TBTADD8 TBTVGL4 TBTVGL8"},
    {9, "TBTRAM TBTROM"},
    {10, "TBTTaktgeber TBTHiTakt TBTTaktgeber_ES TBTPulse TBTMonoFlop TBTMonoFlopDyn TBTOnOffDelay TBTVerzoegerung"},
    {11, "TBT_I2C_Master TBTSound TBTAudioTrigger TBTProjektor TBTMediaPlayer TBTFPActivate TBTStop TBTJump TBTJumpTarget "
         "TBTPin"},
    {12, "TBTEXE TBTDLL TBTEmailSenden TBtSendMessage"},
    {13, "TBTAdd TBTSub TBTMul TBTDiv TBTFormel TBTMath TBTPolynom TBTRangeCheck TBTLimiter TBTMittelwert "
         "TBTKorrekturtabelle TBTIntegrierer TBTDifferenzierer TBT_Inkretment"},
    {14, "TBTADC TBTDAC"},
    {15, "TBT_AnalogDelay TBTSample TBTRelais TBTRelais_2 TBT_Spiel TBT_Totzone"},
    {16, "TBTLed TBTDuoLED TBTRGB_LED TBTLedBar TBTLeuchtbalken TBTZeiger TBTLampe TBTNumDisplay TBTLEDDisplay "
         "TBTCounter TBT7Segment TBTHexDisplay TBTTextDisplay TBTASCII_Display"},
    {22, "TBTStopUhr TBTSchaltUhr TBTWochenSchaltuhr TBTTagesSchaltuhr TBTSysTime TBTSysDate"},
    {23, "TBTAdressdekoder TBTBCDDekoder TBTSeg7Decoder"},
    {35, "TBT_Str_Fest TBT_Str_Value TBTStrPlus TBTStrCopy TBTStrReplace TBTStrCompare TBTStrChr TBTStrASCII "
         "TBTStrInsert TBTStrLength TBTStrPos TBTStrTrim TBTStrUpper TBTStrIndex TBTStrDelete TBTStrBuffer TBTStrMux "
         "TBTStrHold TBTStrEdit TBTStrInfo TBTStrFormat TBTStrDisplay TBTStrParts"},
    {36, "TBTGraf TBTXY TBTTabelle TBT_Scope TBT_Analyser TBTStiftplotter"},
    {37, "TBTFileRead TBTFileWrite TBTMesswertRecorder TBTSampler"},
    {38, "TBT_DDE_Server TBT_DDE_Client"},
    {34, "TBT_P_Regler TBT_PI_Regler TBT_PID_Regler TBT_PD_Regler TBT_2_Punkt_Regler TBTPT1 TBTPT2 TBTDT1"},
    {39, "TBTHotkey_Empfangen TBTHotkey_Senden"},
    {44, "TBTAnalogVgl TBTTrigger"},
    {45, "TBTVerstaerker TBTGain TBTOffset"},
    {46, "TBTAnalogMux TBTAnalogDemux"},
    {47, "TBTVCO TBTFktGenerator TBTRampenGenerator TBTRandom"},
    {48, "TBTMasse TBTVcc TBTPowerOnReset TBTTestpunkt"},
};

} // namespace

// Linear search over the table. The rows carry distinct group numbers, so the first match is the
// only one. A number no row carries, such as 17, yields an empty list.
QStringList ClassesOf(int group)
{
    for (const GroupClasses &g : kContents)
        if (g.group == group)
            return QString::fromLatin1(g.classes).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    return {};
}

// Each row is split again for every lookup, so one call costs a pass over the whole table. The
// name must equal the table text exactly, case included. A name that no row lists gives -1.
int GroupOf(const QString &className)
{
    for (const GroupClasses &g : kContents)
        if (ClassesOf(g.group).contains(className))
            return g.group;
    return -1;
}

// Classes the registry cannot create are skipped without leaving a gap, so a row naming a class
// the registry lacks still yields the rest. Hosted entries follow in vector order; those without a
// maker, or whose maker returns null, are skipped too.
QByteArray LibraryBytes(int group, const ClassRegistry &registry, const HostedEntries &hosted)
{
    TPlatine sheet;
    for (const QString &name : ClassesOf(group))
        if (std::unique_ptr<TBauteil> o = registry.CreateRegistered(name))
            sheet.AppendObject(std::move(o));
    for (const HostedEntry &entry : hosted)
        if (entry.group == group && entry.make)
            if (std::unique_ptr<TBauteil> o = entry.make())
                sheet.AppendObject(std::move(o));
    // An empty array tells WriteAll that the group has no file, which it then removes.
    if (sheet.ObjectCount() == 0)
        return {};
    return ProjectFile::WriteLibrary(sheet, Release::WriteVersion());
}

bool WriteAll(const QString &folder, const ClassRegistry &registry, QString *error)
{
    return WriteAll(folder, registry, {}, error);
}

bool WriteAll(const QString &folder, const ClassRegistry &registry, const HostedEntries &hosted, QString *error)
{
    // mkpath also succeeds when the folder already exists, so only a folder that cannot be made
    // stops the run, and it stops before any file is touched.
    if (!QDir().mkpath(folder)) {
        if (error)
            *error = QStringLiteral("cannot create %1").arg(folder);
        return false;
    }
    const QDir dir(folder);
    for (int g = 0; g < BiboGroups::kCount; ++g) {
        const QString path = dir.filePath(BiboGroups::FileName(g));
        const QByteArray bytes = LibraryBytes(g, registry, hosted);
        if (bytes.isEmpty()) {
            // Groups 17 and 27 share a file: only an empty pair removes it.
            bool shared = false;
            // The check runs over all group numbers and compares file names, so any two groups
            // sharing a name in BiboGroups are covered, not only 17 and 27. Each comparison
            // rebuilds the other group's bytes.
            for (int h = 0; h < BiboGroups::kCount; ++h)
                shared = shared || (h != g && BiboGroups::FileName(h) == BiboGroups::FileName(g) &&
                                    !LibraryBytes(h, registry, hosted).isEmpty());
            if (!shared)
                QFile::remove(path);
            continue;
        }
        // A read error, for example when the file does not exist yet, or any difference in content
        // falls through to SaveBytes.
        if (QByteArray old; PlainFile::ReadAll(path, bytes.size(), &old).error == 0 && old == bytes)
            continue; // unchanged: keep its date so nothing rebuilds for it
        // What the save still has to tell is told through SaveNotes.
        if (!ProjectFile::SaveBytes(path, bytes, error))
            return false;
    }
    // The first failed save returns at once. Groups written before it stay written; later groups
    // are left as they were.
    return true;
}

// Creates one instance of each registered class that no row lists, to ask what kind of component
// it is. The result follows the order of ClassNames.
QStringList Unassigned(const ClassRegistry &registry)
{
    QStringList result;
    for (const QString &name : registry.ClassNames()) {
        if (GroupOf(name) >= 0)
            continue;
        std::unique_ptr<TBauteil> o = registry.CreateRegistered(name);
        auto *c = dynamic_cast<TIOBauteil *>(o.get());
        // Base classes without a library name never stand in a library;
        // hardware hosts stand there with their devices (hosted entries).
        if (c && !ObjectKinds::IsMacro(c) && !c->BiboName().isEmpty() &&
            c->DeviceClassName().isEmpty())
            result << name;
    }
    return result;
}

} // namespace BiboGenerator
