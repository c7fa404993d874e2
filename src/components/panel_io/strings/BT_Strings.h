/*
 * Declares the string components with a fixed pin set given by their descriptions, each a
 * TStringComponent. Only the constant and format components add state, along with the dialog and
 * persistence overrides that go with it.
 */
#pragma once
#include "components/panel_io/strings/StringComponent.h"
#include "core/text/Format.h"

// The string components whose step is one rule over their inputs.

// "$Const": the constant text, written at the start of a run.
class TBT_Str_Fest : public TStringComponent {
public:
    TBT_Str_Fest();
    void SimStart() override;
    int EditProperties() override;
    QString GetHint() const override;
    void SaveToStream(ValueWriter &writer) const override;
    void LoadFromStream(ValueReader &reader, int version) override;

    // The constant text is edited in the dialog, written to output 0 at run start, and saved after
    // the base record.
    QString Text;
};

// "$Value": the number a text stands for.
class TBT_Str_Value : public TStringComponent {
public:
    TBT_Str_Value();
    void Calculate() override;
};

// Copies N characters of the text from position P.
class TBTStrCopy : public TStringComponent {
public:
    TBTStrCopy();
    void Calculate() override;
};

// Replaces the old part by the new part, once or everywhere, with or without case.
class TBTStrReplace : public TStringComponent {
public:
    TBTStrReplace();
    void Calculate() override;
};

// Sets one of three bits by unsigned byte order.
class TBTStrCompare : public TStringComponent {
public:
    TBTStrCompare();
    void Calculate() override;
};

class TBTStrChr : public TStringComponent {
public:
    TBTStrChr();
    void Calculate() override;
};

class TBTStrASCII : public TStringComponent {
public:
    TBTStrASCII();
    void Calculate() override;
};

// Inserts a text before a 1-based position.
class TBTStrInsert : public TStringComponent {
public:
    TBTStrInsert();
    void Calculate() override;
};

class TBTStrLength : public TStringComponent {
public:
    TBTStrLength();
    void Calculate() override;
};

class TBTStrPos : public TStringComponent {
public:
    TBTStrPos();
    void Calculate() override;
};

// Removes blanks and control codes from either end.
class TBTStrTrim : public TStringComponent {
public:
    TBTStrTrim();
    void Calculate() override;
};

class TBTStrUpper : public TStringComponent {
public:
    TBTStrUpper();
    void Calculate() override;
};

// Outputs the single character at a 1-based index.
class TBTStrIndex : public TStringComponent {
public:
    TBTStrIndex();
    void Calculate() override;
};

class TBTStrDelete : public TStringComponent {
public:
    TBTStrDelete();
    void Calculate() override;
};

// "$Format": the input number as text in the owned number format.
class TBTStrFormat : public TStringComponent {
public:
    TBTStrFormat();
    void Calculate() override;
    int EditProperties() override;
    void SaveToStream(ValueWriter &writer) const override;
    void LoadFromStream(ValueReader &reader, int version) override;

    // The number format used by Calculate, edited through AddFormat and stored after the base
    // record.
    TFormat Format;
};
