#pragma once
#include <QJsonObject>
#include <QProcessEnvironment>
#include <QString>

// LibreOffice as the office suite that documents are handed to: its starter,
// its word processor and spreadsheet, and a Python that holds LibreOffice's
// automation module ("uno"), all looked up in the system's folders only
// (never through PATH, the program's or a project's folder), and the script
// beside the program that talks to the suite. The suite is the user's own:
// where it runs, the script reaches that instance, else it starts it; no
// private profile. LibreOffice runs one instance per user profile, so a user
// of two desktops has one suite, shown on the desktop it was started on;
// the script says where that is another one (OfficeAutomation tells it).
struct OfficeSuite {
    enum class Program { Writer, Calc };

    QString soffice; // the suite's starter
    QString python;  // the system's Python with "uno"
    QString script;  // the program's script that drives the suite
    bool writer = false; // the word processor is installed
    bool calc = false;   // the spreadsheet is installed

    // Starter, Python and script are there.
    bool Usable() const { return !soffice.isEmpty() && !python.isEmpty() && !script.isEmpty(); }
    // ... and the program that makes the document.
    bool Offers(Program program) const { return Usable() && (program == Program::Writer ? writer : calc); }

    // Where and how the suite is reached. Tests look into a folder of their
    // own, give the suite a profile and a pipe of their own and wait longer.
    struct Setup {
        // Prefixed to the system folders; empty: the machine's own.
        QString systemRoot;
        // Empty: the program folder's (core/program/OfficeScript.h).
        QString script;
        // Empty: one per user (PipeName()).
        QString pipeName;
        // How long a suite may take to come up (a first start takes a
        // while); then the hand-over is given up.
        int boundMs = 90000;
        // How long the script may work beyond that before it is stopped:
        // this much for any job, and this much more for each thousand
        // cells of its table, so a big table is never given up while the
        // suite works on it.
        int workMs = 60000;
        int workMsPerThousandCells = 2000;
        // How long past the bound the suite may show no sign of working on
        // the job.
        int quietMs = 60000;
        // A job the suite keeps working on (the script's "working") is
        // given up after this many times its bound all the same: the suite
        // also takes processor time for what the user does in it while the
        // job waits for a dialog there, and later jobs wait for this one.
        int workingCeiling = 4;
        // A script given up is asked to end (SIGTERM: it unlocks the
        // document and removes its temporary folder) and killed only where
        // it has not ended this much later.
        int graceMs = 10000;
        // Set in the environment of the script and of a suite it starts.
        QProcessEnvironment extraEnvironment;
        // Added to every job (the tests' "pause", office_export.py).
        QJsonObject jobExtras;
    };
    static const Setup &CurrentSetup();
    static void SetSetup(const Setup &setup);

    // The suite as the current setup finds it; decided at once, nothing is
    // started. Each part is empty (false) where it is missing.
    static OfficeSuite Find();

    // The pipe the script reaches the suite through: one per user,
    // "zentrova_office_<uid>", as the suite is one per user (its profile):
    // the program on each of a user's desktops reaches the same instance.
    // The script connects to it only while it is a socket that belongs to
    // the user.
    static QString PipeName();
    // The script's environment: the program's with the setup's additions.
    static QProcessEnvironment Environment();
    // How long a job of `cells` cells may take from its start on, and how
    // long at most while the suite keeps working on it.
    static qint64 JobBoundMs(qint64 cells);
    static qint64 JobCeilingMs(qint64 cells);

    // What the Word and Excel exports need where the suite is missing, in
    // the current language: the Debian packages.
    static QString NeededPackagesText();
    // A job the program gave up after `seconds`; a job the suite or the
    // script failed (the script's own words, `detail`); a document the
    // suite shows on another desktop (`display`); in the current language.
    static QString GivenUpText(double seconds);
    static QString FailedText(const QString &detail);
    static QString ShownElsewhereText(const QString &display);
};
