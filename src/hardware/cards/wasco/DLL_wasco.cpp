/*
 * Gives the shared WASCO library binding and reads a board's name from its information record.
 */
#include "hardware/cards/wasco/DLL_wasco.h"
#include <cstring>

DLL_wasco &Wasco() { return MakerBinding<DLL_wasco>(); }

QString DLL_wasco::BoardName(int board)
{
    std::array<uint8_t, kBoardInfoSize + 1> info{};
    if (wasco_getBoardInfo(board, info.data()) != 0)
        return {};
    // strnlen stops at the record's size even when no terminator is present.
    const size_t length = strnlen(reinterpret_cast<const char *>(info.data()), kBoardInfoSize);
    return QString::fromLatin1(reinterpret_cast<const char *>(info.data()), qsizetype(length));
}
