#pragma once

#include <cstdint>

// The handheld's window messages, as the platform delivers them to the application's window
// procedure. Keeping the original codes and packing lets the message translation of the
// application stay exactly as it was written for the device.
namespace Platform {

constexpr uint32_t MSG_DESTROY = 0x0002;
constexpr uint32_t MSG_ACTIVATE = 0x0006;
constexpr uint32_t MSG_CLOSE = 0x0010;
constexpr uint32_t MSG_QUIT = 0x0012;
constexpr uint32_t MSG_KEYDOWN = 0x0100;
constexpr uint32_t MSG_KEYUP = 0x0101;
constexpr uint32_t MSG_MOUSEMOVE = 0x0200;
constexpr uint32_t MSG_LBUTTONDOWN = 0x0201;
constexpr uint32_t MSG_LBUTTONUP = 0x0202;

// Bit 30 of a key-down message's lParam: the key was already down (an auto-repeat).
constexpr uint32_t KEY_REPEAT_BIT = 1u << 30;

struct Message {
    uint32_t code = 0;
    uint32_t wParam = 0;
    uint32_t lParam = 0;
};

// Pointer messages carry x in the low and y in the high 16 bits of lParam.
[[nodiscard]] constexpr uint32_t PackPoint(int32_t x, int32_t y) {
    return (static_cast<uint32_t>(x) & 0xFFFFu) | ((static_cast<uint32_t>(y) & 0xFFFFu) << 16);
}
[[nodiscard]] constexpr Message PointerMessage(uint32_t code, int32_t x, int32_t y) {
    return {code, 0, PackPoint(x, y)};
}
[[nodiscard]] constexpr Message KeyMessage(uint32_t code, uint32_t keyCode, bool repeat = false) {
    return {code, keyCode, repeat ? KEY_REPEAT_BIT : 0u};
}
[[nodiscard]] constexpr Message ActivateMessage(bool active) {
    return {MSG_ACTIVATE, active ? 1u : 0u, 0};
}

// The handheld's virtual key codes that the desktop keys map to.
constexpr uint32_t VK_BACK = 8;
constexpr uint32_t VK_TAB = 9;
constexpr uint32_t VK_RETURN = 13;
constexpr uint32_t VK_SHIFT = 16;
constexpr uint32_t VK_ESCAPE = 27;
constexpr uint32_t VK_SPACE = 32;
constexpr uint32_t VK_LEFT = 37;
constexpr uint32_t VK_UP = 38;
constexpr uint32_t VK_RIGHT = 39;
constexpr uint32_t VK_DOWN = 40;
constexpr uint32_t VK_MINUS = 189;
constexpr uint32_t VK_PERIOD = 190;

} // namespace Platform
