#pragma once
// Keys besides back that the desktop passes on: the function keys, in order.
namespace engine {

enum class Key { F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12 };

}  // namespace engine
