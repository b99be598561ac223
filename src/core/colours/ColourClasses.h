#pragma once
// Slots of the colour table: 0-6 colour the user interface, 7-23 the line classes.
#include <QtGlobal>

enum ColourSlot : int {
    SlotInputBackground = 0,
    SlotInputText = 1,
    SlotNickListBackground = 2,
    SlotOperator = 3,
    SlotVoice = 4,
    SlotUser = 5,
    SlotTextBackground = 6,
    ClassAction = 7,
    ClassPing = 8,
    ClassInvite = 9,
    ClassJoin = 10,
    ClassPart = 11,
    ClassTopic = 12,
    ClassWhois = 13,
    ClassMode = 14,
    ClassNormal = 15,
    ClassNotice = 16,
    ClassNotify = 17,
    ClassHlight = 18,
    ClassNick = 19,
    ClassKick = 20,
    ClassQuit = 21,
    ClassInfo = 22,
    ClassInfo2 = 23,
};

// Client notices of the command layer use this fixed colour, not a class.
constexpr quint32 CommandNoticeColour = 0x800000;

constexpr quint32 rgbColour(int r, int g, int b) {
    return quint32(r) | (quint32(g) << 8) | (quint32(b) << 16);
}
