#pragma once
#include <QString>

// Whether a TCP client's host text can name a peer at all: an IPv4 or IPv6
// address, or a host name as the connection's look-up takes it (labels of
// letters, digits, hyphens and underscores, 1 to 63 characters, not
// beginning or ending with a hyphen, at most 253 characters in all, the
// last label not all digits; international names by their ASCII form).
// Host files, container names and many plant networks use underscores.
// Nothing is looked up, so the answer never waits for the network. Empty
// when the text can name a peer; else why not, in the current language.
QString TcpHostProblem(const QString &host);
