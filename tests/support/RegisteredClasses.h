#pragma once
// Every class a program registers, made as its library places it: the
// registry makes the object, a library file stores it, and the library
// panel hands the entry over as the one-object stream a pick gives the
// sheet (the label is the library name again, the position the entry's).
// Walks over every class of a program take this list, not the library
// files, so classes that no library group lists are walked too.
//
//   RegisterAllClassesOnce();
//   const Release::Scoped edition(Release::Release30());
//   for (const LibraryPlaced &c : EveryRegisteredComponent()) {
//       SCOPED_TRACE(c.className.toStdString());
//       PickedComponent picked = ReadPicked(c);    // headless: picked->InputCount
//       // or in a main window: f.LibraryComponentPicked(c.pickStream), then a click
//   }
#include "core/library/BiboGenerator.h"
#include "core/library/BiboLibrary.h"
#include "core/model/ClassRegistry.h"
#include "core/model/Iobt.h"
#include "core/model/ObjectKinds.h"
#include "core/program/Release.h"
#include "core/project/ProjectFile.h"
#include "core/sheet/Platine.h"
#include "core/sheet/SheetStream.h"
#include "core/stream/ValueStream.h"
#include <QByteArray>
#include <QString>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

struct LibraryPlaced {
    QString className;
    // What the library panel hands to the sheet when a user picks the
    // entry (`TForm1::LibraryComponentPicked`, `TPlatine::PasteFromStream`).
    QByteArray pickStream;
    // A group of the library files lists the class; the others are made
    // the same way, through a library file of their own.
    bool inLibraryFiles = false;
};

// The stream the library hands over for `object` of the installed edition:
// written into a library file, read back as the library panel reads it,
// picked. Empty, with a failure noted, when the library cannot read it.
inline QByteArray LibraryPickStream(std::unique_ptr<TBauteil> object)
{
    const QString name = object->ClassName();
    TPlatine sheet;
    sheet.PaintSuppressed = true;
    sheet.AppendObject(std::move(object));
    const QByteArray file = ProjectFile::WriteLibrary(sheet, Release::WriteVersion());
    TBiboLibrary library;
    try {
        library.Load(file);
    } catch (const StreamError &e) {
        ADD_FAILURE() << name.toStdString() << ": the library cannot read it: " << e.message().toStdString();
        return {};
    }
    if (library.Count() != 1) {
        ADD_FAILURE() << name.toStdString() << ": " << library.Count() << " library entries";
        return {};
    }
    return library.PickStream(0);
}

// Every component class of the installed edition, in registration order:
// the classes whose objects are components, without macros (a macro comes
// from its file) and without the hardware host (placed with its device;
// the devices have walks of their own). Call RegisterAllClassesOnce()
// (support/AllClassesOnce.h) or RegisterAllClasses() first.
inline std::vector<LibraryPlaced> EveryRegisteredComponent()
{
    std::vector<LibraryPlaced> result;
    const ClassRegistry &registry = ClassRegistry::Instance();
    for (const QString &name : registry.ClassNames()) {
        std::unique_ptr<TBauteil> object = registry.CreateRegistered(name);
        const auto *component = dynamic_cast<const TIOBauteil *>(object.get());
        if (!component || ObjectKinds::IsMacro(component) || !component->DeviceClassName().isEmpty())
            continue;
        LibraryPlaced placed;
        placed.className = name;
        placed.inLibraryFiles = BiboGenerator::GroupOf(name) >= 0;
        placed.pickStream = LibraryPickStream(std::move(object));
        if (!placed.pickStream.isEmpty())
            result.push_back(std::move(placed));
    }
    return result;
}

// A sheet of its own holding what a pick of `placed` puts there, read as
// the sheet reads a pick and dropped at the pointer's place.
struct PickedComponent {
    std::unique_ptr<TPlatine> sheet;
    TIOBauteil *component = nullptr; // null, with a failure noted, when it cannot be read
    explicit operator bool() const { return component != nullptr; }
    TIOBauteil *operator->() const { return component; }
};

inline PickedComponent ReadPicked(const LibraryPlaced &placed)
{
    PickedComponent picked;
    picked.sheet = std::make_unique<TPlatine>();
    TPlatine &sheet = *picked.sheet;
    sheet.PaintSuppressed = true;
    sheet.PlacingFromLibrary = true;
    try {
        if (!sheet.PasteFromStream(placed.pickStream, Release::WriteVersion())) {
            ADD_FAILURE() << placed.className.toStdString() << ": the pick placed nothing";
            return picked;
        }
    } catch (const StreamError &e) {
        ADD_FAILURE() << placed.className.toStdString() << ": " << e.message().toStdString();
        return picked;
    }
    sheet.EndPlacing(true);
    for (int i = 0; i < sheet.ObjectCount() && !picked.component; ++i)
        if (sheet.Object(i)->ClassName() == placed.className)
            picked.component = dynamic_cast<TIOBauteil *>(sheet.Object(i));
    if (!picked.component)
        ADD_FAILURE() << placed.className.toStdString() << ": no component of the class on the sheet";
    return picked;
}
