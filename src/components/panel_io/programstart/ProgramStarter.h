#pragma once
#include <QString>
#include <QStringList>
#include <functional>

// Starts a program or hands a file to the desktop, the way a Windows shell
// verb would: "OPEN" (or no verb) starts an executable file with its
// arguments as a list, never through a shell, and opens documents and
// folders with the desktop's handler; "EXPLORE" opens the folder; "PRINT"
// hands the file to `lp`. Verbs are matched without regard to case; another
// verb starts nothing, as a verb that the file type does not know.
class ProgramStarter {
public:
    enum class Result { Started, Missing, UnknownVerb, Failed };

    struct Request {
        QString verb;
        QString file;
        QString parameters; // a command-line text, split like the shell splits it, without a shell
        int windowState = 0;
    };

    // The command that a request becomes: the program and its arguments, or
    // a document or folder for the desktop (program empty).
    struct Command {
        QString program;
        QStringList arguments;
        QString document;
    };

    virtual ~ProgramStarter() = default;
    virtual Result Start(const Request &request) = 0;

    // What a request becomes, without starting anything; nullopt-like Missing
    // or UnknownVerb leave `command` empty.
    static Result Plan(const Request &request, Command &command);
    // Splits a parameter text into arguments: blanks separate, double quotes
    // group, and "" inside quotes stands for one quote.
    static QStringList SplitParameters(const QString &parameters);

    // The starter components use: the system's, or one a test installs.
    static ProgramStarter &Current();
    // nullptr puts the system's starter back.
    static void Install(ProgramStarter *starter);
};

// The system's starter: programs through StartedPrograms (reaped when they
// end), documents and folders through QDesktopServices.
class SystemProgramStarter : public ProgramStarter {
public:
    Result Start(const Request &request) override;
};
