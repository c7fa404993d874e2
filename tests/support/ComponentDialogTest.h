#pragma once
#include "core/text/Sprachen.h"
#include "core/text/Translator.h"
#include "support/ScriptedPropertyDialog.h"
#include <gtest/gtest.h>

// Dialog tests of components: the dictionary built, German to begin with and
// at the end, and a scripted user in place of the dialog.
class ComponentDialogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Translator::BuildTranslations();
        Sprachen::SetLanguageIndex(0);
    }
    void TearDown() override { Sprachen::SetLanguageIndex(0); }

    ScopedScriptedPropertyDialog user;
};
