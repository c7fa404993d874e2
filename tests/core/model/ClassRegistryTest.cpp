/*
 * Tests the class registry that builds components from their class names: the core set is
 * registered, a name creates only an exact, case-sensitive match, and an unknown name raises a
 * StreamError in the current language. A replaceable legacy hook is consulted before the
 * registered factories. The last test runs over the program-wide registry rather than a local one,
 * so every class any subsystem has added there is created, painted, written, read back and written
 * again.
 */
#include "core/SheetPicture.h"
#include "core/model/ClassRegistry.h"
#include "core/model/GrundBT.h"
#include "core/program/Release.h"
#include "core/text/Sprachen.h"
#include "core/model/Textlabel.h"
#include "core/stream/ValueStream.h"
#include <gtest/gtest.h>

namespace {

// Differs from TGrundBT only in its class name, so a test can tell from ClassName() whether the
// hook, or which registration, built an object.
class Stand_In : public TGrundBT {
public:
    QString ClassName() const override { return QStringLiteral("TStandIn"); }
};

// Returns the StreamError text from Create; if Create does not throw it records a non-fatal
// failure and returns an empty string, so the caller's comparison fails too.
QString CreateError(const ClassRegistry &registry, const QString &name)
{
    try {
        registry.Create(name);
    } catch (const StreamError &e) {
        return e.message();
    }
    ADD_FAILURE() << "no error for " << name.toStdString();
    return QString();
}

TEST(ClassRegistry, CreatesRegisteredClassesByExactName)
{
    ClassRegistry registry;
    RegisterCoreClasses(registry);
    // Names come back in registration order, which is why a class registered later shows up last
    // below.
    EXPECT_EQ(registry.ClassNames(), QStringList({"TSegment", "TGrundBT", "TText", "TMakro", "TBTPin"}));
    auto obj = registry.Create(QStringLiteral("TText"));
    ASSERT_TRUE(obj);
    EXPECT_EQ(obj->ClassName(), QStringLiteral("TText"));
    EXPECT_EQ(dynamic_cast<TText &>(*obj).GetText(), QStringLiteral("Text")); // with its defaults

    // Later subsystems add theirs; a taken name keeps its first class.
    EXPECT_TRUE(registry.Register<Stand_In>(QStringLiteral("TStandIn")));
    // A second Register under a taken name returns false and leaves Stand_In as the factory, as
    // the next Create shows.
    EXPECT_FALSE(registry.Register<TGrundBT>(QStringLiteral("TStandIn")));
    EXPECT_EQ(registry.Create(QStringLiteral("TStandIn"))->ClassName(), QStringLiteral("TStandIn"));
    EXPECT_EQ(registry.ClassNames().last(), QStringLiteral("TStandIn"));
    registry.Unregister(QStringLiteral("TStandIn"));
    EXPECT_FALSE(registry.Contains(QStringLiteral("TStandIn")));
}

TEST(ClassRegistry, UnknownNameIsAReadErrorNamingTheClass)
{
    ClassRegistry registry;
    RegisterCoreClasses(registry);
    // CreateRegistered signals an unknown name with nullptr, whereas Create throws.
    EXPECT_EQ(registry.CreateRegistered(QStringLiteral("TBTGibtEsNicht")), nullptr);
    EXPECT_EQ(CreateError(registry, QStringLiteral("TBTGibtEsNicht")),
              QStringLiteral("Klasse TBTGibtEsNicht nicht gefunden"));
    // The message follows the Sprachen language index (0 German, 1 English, 2 French here);
    // "ttext" fails although "TText" is registered, so lookup is case-sensitive.
    Sprachen::SetLanguageIndex(1);
    EXPECT_EQ(CreateError(registry, QStringLiteral("ttext")), QStringLiteral("Class ttext not found"));
    Sprachen::SetLanguageIndex(2);
    EXPECT_EQ(CreateError(registry, QStringLiteral("TIOBauteil")), QStringLiteral("Classe TIOBauteil introuvable"));
    // Sets the index back to 0, the language the first check expected.
    Sprachen::SetLanguageIndex(0);
}

TEST(ClassRegistry, LegacyHookIsAskedFirst)
{
    ClassRegistry registry;
    RegisterCoreClasses(registry);
    QStringList asked;
    // The hook sees every name before the registered factories; returning nullptr falls through to
    // them. Its own case-insensitive match is why "TBTRELAISKARTE" is caught, and it overrides
    // even the registered "TText".
    registry.SetLegacyHook([&](const QString &name) -> std::unique_ptr<TBauteil> {
        asked << name;
        if (name.compare(QStringLiteral("TBTRelaiskarte"), Qt::CaseInsensitive) == 0
            || name == QStringLiteral("TText"))
            return MakeBauteil<Stand_In>();
        return nullptr;
    });
    EXPECT_EQ(registry.Create(QStringLiteral("TBTRELAISKARTE"))->ClassName(), QStringLiteral("TStandIn"));
    EXPECT_EQ(registry.Create(QStringLiteral("TText"))->ClassName(), QStringLiteral("TStandIn"));
    EXPECT_EQ(registry.Create(QStringLiteral("TGrundBT"))->ClassName(), QStringLiteral("TGrundBT"));
    // "TGrundBT" is recorded although the hook declined it, which shows the hook is asked before
    // the registry for every name.
    EXPECT_EQ(asked, QStringList({"TBTRELAISKARTE", "TText", "TGrundBT"}));
    registry.SetLegacyHook(nullptr);
    EXPECT_THROW(registry.Create(QStringLiteral("TBTRelaiskarte")), StreamError);
}

// Every class in the program-wide registry can be created under its name,
// drawn, written, read back and written again to the same bytes. Classes
// registered by later subsystems are covered as they arrive.
TEST(ClassRegistry, EveryRegisteredClassCreatesDrawsAndRoundTrips)
{
    ClassRegistry &registry = ClassRegistry::Instance();
    RegisterCoreClasses(registry);
    ASSERT_FALSE(registry.ClassNames().isEmpty());
    const int version = Release::WriteVersion();
    for (const QString &name : registry.ClassNames()) {
        SCOPED_TRACE(name.toStdString());
        auto obj = registry.Create(name);
        ASSERT_TRUE(obj);
        EXPECT_EQ(obj->ClassName(), name);
        // Moves off the default position so the X/Y comparison after reading back checks real
        // data.
        obj->MoveBy(40, 20);

        // Painting at two zooms only has to run; no pixel is checked here.
        for (double zoom : {5.0, 20.0}) {
            SheetPicture picture(zoom, QPoint(0, 0), QSize(1000, 1000));
            picture.Paint(*obj);
        }

        QByteArray bytes;
        ValueWriter writer(bytes);
        obj->SaveToStream(writer);
        ASSERT_FALSE(bytes.isEmpty());

        auto back = registry.Create(name);
        ValueReader reader(bytes);
        back->LoadFromStream(reader, version);
        // AtEnd shows that LoadFromStream consumed exactly the bytes SaveToStream wrote, no more
        // and no fewer.
        EXPECT_TRUE(reader.AtEnd());
        EXPECT_EQ(back->X, obj->X);
        EXPECT_EQ(back->Y, obj->Y);

        QByteArray again;
        ValueWriter writer2(again);
        back->SaveToStream(writer2);
        // Compared as spaced hex so a failure prints the differing bytes readably.
        EXPECT_EQ(again.toHex(' '), bytes.toHex(' '));
    }
}

} // namespace
