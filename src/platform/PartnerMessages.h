#pragma once
#include <QString>
#include <cstdint>

// Messages to a partner program, where on Windows a message would go to
// the program's top-level window found by its class name.
//
// The partner listens on a local (Unix domain, stream) socket named after
// that window class: "<folder>/<class>", where the folder is
// "$XDG_RUNTIME_DIR/zentrova-partners" (only the user can reach it), or
// "/tmp/zentrova-partners-<uid>" without XDG_RUNTIME_DIR. Each message is one
// connection carrying 12 bytes, little-endian:
//
//   uint32 message   (1024 = WM_USER)
//   int32  wParam
//   int32  lParam
//
// The partner answers with 4 bytes (int32 result, little-endian) once it has
// handled the message and then closes; the sender waits for that answer at
// most a short, fixed time, so a partner that hangs cannot stop the
// simulation. When no partner listens, nothing is sent.
namespace PartnerMessages {

constexpr uint32_t kWmUser = 1024;
constexpr int kAnswerTimeoutMs = 250;

// The folder of the partners' sockets (the partner creates it, owner-only);
// tests point it elsewhere, an empty text puts the default back.
QString Folder();
void SetFolder(const QString &folder);
// The socket path of a partner by its window class.
QString SocketPath(const QString &partnerClass);

struct Result {
    bool delivered = false; // a partner took the message
    bool answered = false;  // and answered in time
    int32_t answer = 0;
};

// Sends one message to the partner; delivered stays false when none
// listens (the window is missing).
Result Send(const QString &partnerClass, uint32_t message, int32_t wParam, int32_t lParam);

} // namespace PartnerMessages
