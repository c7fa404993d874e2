#pragma once
#include <QProcessEnvironment>
#include <QString>

// LibreOffice as the office suite that documents are handed to: its starter
// and a Python that holds LibreOffice's automation module ("uno"), both
// looked up in the system's folders only (never through PATH, the program's
// or a project's folder), and the script beside the program that talks to
// the suite. The suite is the user's own: where it runs, the script reaches
// that instance, else it starts it; no private profile.
struct OfficeSuite {
    QString soffice; // the suite's starter
    QString python;  // the system's Python with "uno"
    QString script;  // the program's script that drives the suite

    // All three are there.
    bool Usable() const { return !soffice.isEmpty() && !python.isEmpty() && !script.isEmpty(); }

    // Where and how the suite is reached. Tests look into a folder of their
    // own, give the suite a profile and a pipe of their own and wait longer.
    struct Setup {
        // Prefixed to the system folders; empty: the machine's own.
        QString systemRoot;
        // Empty: the program folder's (core/program/OfficeScript.h).
        QString script;
        // Empty: one per user ("zentrova_office_" + the user's id).
        QString pipeName;
        // How long a suite may take to come up (a first start takes a
        // while); then the hand-over is given up.
        int boundMs = 90000;
        // How long the script may work beyond that before it is stopped.
        int workMs = 60000;
        // Set in the environment of the script and of a suite it starts.
        QProcessEnvironment extraEnvironment;
    };
    static const Setup &CurrentSetup();
    static void SetSetup(const Setup &setup);

    // The suite as the current setup finds it; decided at once, nothing is
    // started. Each part is empty where it is missing.
    static OfficeSuite Find();

    static QString PipeName();
    // The script's environment: the program's with the setup's additions.
    static QProcessEnvironment Environment();
};
