#pragma once
#include <QString>
#include <QStringList>
#include <optional>

// What the card dialog says about a device: the title of its connection
// field and the lines of its description, in the current language. The
// forms of the wired, USB and library devices take them from here by the
// device's class name.
namespace CardTexts30 {

struct Texts {
    // Empty: the field keeps the form's own title ("Port").
    QString title;
    QStringList memo;
};

// The texts of a device class; `deviceName` stands where a description
// names the device. nullopt for a class without texts here.
std::optional<Texts> Of(const QString &className, const QString &deviceName = QString());

// Every class with texts, in the table's order.
QStringList Classes();

// What the card dialog says about a serial device that has no texts of its
// own (nor a class it derives from): its name, on a COM port.
Texts SerialDevice(const QString &deviceName);

} // namespace CardTexts30
