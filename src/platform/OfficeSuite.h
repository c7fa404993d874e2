#pragma once
#include <QProcessEnvironment>
#include <QString>

// LibreOffice as the office suite that documents are handed to: its starter,
// its word processor and spreadsheet, and a Python that holds LibreOffice's
// automation module ("uno"), all looked up in the system's folders only
// (never through PATH, the program's or a project's folder), and the script
// beside the program that talks to the suite. The suite is the user's own:
// where it runs, the script reaches that instance, else it starts it; no
// private profile.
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
        // Empty: one per user and session (PipeName()).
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
        // Set in the environment of the script and of a suite it starts.
        QProcessEnvironment extraEnvironment;
    };
    static const Setup &CurrentSetup();
    static void SetSetup(const Setup &setup);

    // The suite as the current setup finds it; decided at once, nothing is
    // started. Each part is empty (false) where it is missing.
    static OfficeSuite Find();

    // The pipe the script reaches the suite through: one per user and per
    // desktop session, "zentrova_office_<uid>_<session>", where the session
    // is told by the display the program shows on (WAYLAND_DISPLAY and
    // DISPLAY: each desktop of a user has its own, and it is where the
    // documents are to show). The script connects to it only while it is a
    // socket that belongs to the user.
    static QString PipeName();
    // The script's environment: the program's with the setup's additions.
    static QProcessEnvironment Environment();
    // How long a job of `cells` cells may take from its start on.
    static qint64 JobBoundMs(qint64 cells);

    // What the Word and Excel exports need where the suite is missing, in
    // the current language: the Debian packages.
    static QString NeededPackagesText();
};
