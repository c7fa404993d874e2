/*
 * Reads and writes the base record that begins every panel element's record, keeping page numbers,
 * bevels and frame widths in range both ways. Saving always writes the older fields, and writes
 * the frame fields and hotkeys only when the write version is at least 40. Loading fills a copy
 * and assigns it, and then the hotkeys, only after every read has succeeded.
 */
#include "frontpanel/ElementRecord.h"
#include "core/program/Release.h"
#include "core/text/Hotkey.h"
#include "core/stream/ValueStream.h"
#include <algorithm>
#include <memory>

int32_t TElementBaseRecord::ClampPage(int64_t page)
{
    return int32_t(std::clamp<int64_t>(page, 0, kMaxPageNumber));
}

int TElementBaseRecord::ClampBevel(int32_t bevel)
{
    return bevel >= 0 && bevel <= 2 ? bevel : 0;
}

int TElementBaseRecord::ClampFrameWidth(int32_t width)
{
    return std::clamp(width, 0, kMaxFrameWidth);
}

void TElementBaseRecord::SaveToStream(ValueWriter &writer, const std::vector<THotkey *> &hotkeys) const
{
    writer.WriteInteger(ZOrder);
    writer.WriteBoolean(Transparent);
    // Pages 0 to 9999 are written as -10000 to -1; the reader takes a negative field as a record
    // with sizes.
    writer.WriteInteger(ClampPage(PageNumber) - kPageBias);
    // Sizes are cut to 16 bits: a width above 32767 wraps negative and reads back as 0.
    writer.WriteRawI16(int16_t(Width));
    writer.WriteRawI16(int16_t(Height));
    writer.WriteString(Hint);
    writer.WriteBoolean(RunTimeEditable);
    if (Release::WriteVersion() < kFirstFrameVersion)
        return;
    writer.WriteInteger(BorderWidth);
    writer.WriteInteger(BevelWidth);
    writer.WriteInteger(BevelInner);
    writer.WriteInteger(BevelOuter);
    writer.WriteInteger(int32_t(HintergrundFarbe));
    writer.WriteInteger(int32_t(Color));
    writer.WriteBoolean(FrameFollowsPanel);
    writer.WriteBoolean(BackgroundFollowsPanel);
    // One record per hotkey in the given order, so the reader must pass the same number of hotkeys
    // to stay in step.
    for (const THotkey *h : hotkeys)
        h->SaveToStream(writer);
}

bool TElementBaseRecord::LoadFromStream(ValueReader &reader, int version, const std::vector<THotkey *> &hotkeys)
{
    TElementBaseRecord r = *this;
    bool sized = false;
    // The mark is taken before ZOrder is read.
    r.ZOrderRead = ZOrderReads::MarkAt(reader);
    r.ZOrder = reader.ReadInteger();
    r.Transparent = reader.ReadBoolean();
    if (version >= kFirstSizedVersion) {
        const int32_t page = reader.ReadInteger();
        if (page < 0) {
            // -10000 reads back as page 0 and -1 as page 9999.
            r.PageNumber = ClampPage(int64_t(page) + kPageBias);
            r.Width = std::max<int>(0, reader.ReadRawI16());
            r.Height = std::max<int>(0, reader.ReadRawI16());
            sized = true;
        } else {
            // A non-negative field is an old page number, with no sizes after it.
            r.PageNumber = ClampPage(page);
        }
        r.Hint = reader.ReadString();
        r.RunTimeEditable = reader.ReadBoolean();
    }
    // Hotkeys are read into fresh objects so that a throw midway leaves the caller's hotkeys
    // untouched.
    std::vector<std::unique_ptr<THotkey>> keys;
    if (version >= kFirstFrameVersion) {
        r.BorderWidth = ClampFrameWidth(reader.ReadInteger());
        r.BevelWidth = ClampFrameWidth(reader.ReadInteger());
        r.BevelInner = ClampBevel(reader.ReadInteger());
        r.BevelOuter = ClampBevel(reader.ReadInteger());
        r.HintergrundFarbe = TColor(reader.ReadInteger());
        r.Color = TColor(reader.ReadInteger());
        r.FrameFollowsPanel = reader.ReadBoolean();
        r.BackgroundFollowsPanel = reader.ReadBoolean();
        for (size_t i = 0; i < hotkeys.size(); ++i) {
            keys.push_back(std::make_unique<THotkey>());
            keys.back()->LoadFromStream(reader);
        }
    }
    *this = r;
    // Only key, modifiers and action are copied onto the caller's hotkeys.
    for (size_t i = 0; i < keys.size(); ++i) {
        hotkeys[i]->Key = keys[i]->Key;
        hotkeys[i]->Modifiers = keys[i]->Modifiers;
        hotkeys[i]->Action = keys[i]->Action;
    }
    return sized;
}
