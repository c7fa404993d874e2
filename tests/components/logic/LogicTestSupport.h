#pragma once
#include "components/logic/LogicClasses.h"
#include "components/logic/LogicGates.h"
#include "core/text/Sprachen.h"
#include "core/text/Translator.h"
#include "support/ScriptedPropertyDialog.h"
#include <gtest/gtest.h>

// Dialog tests: the dictionary built, German to begin with and at the end,
// and a scripted user in place of the dialog.
class LogicDialogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Translator::BuildTranslations();
        Sprachen::SetLanguageIndex(0);
    }
    void TearDown() override { Sprachen::SetLanguageIndex(0); }

    ScopedScriptedPropertyDialog user;
};

// A gate by its class name, through the library's own registration.
inline std::unique_ptr<TBTGate> MakeGate(const char *className)
{
    static const ClassRegistry registry = [] {
        ClassRegistry r;
        RegisterLogicClasses(r);
        return r;
    }();
    auto obj = registry.CreateRegistered(QString::fromLatin1(className));
    auto *gate = dynamic_cast<TBTGate *>(obj.get());
    if (!gate) {
        ADD_FAILURE() << "no gate " << className;
        return nullptr;
    }
    obj.release();
    return std::unique_ptr<TBTGate>(gate);
}
