#pragma once
// The stored keys only the developer tools write.
#include <string>
#include <string_view>

namespace castra::devkeys {

inline constexpr std::string_view kSaveSlotPrefix = "SaveSlot";  // + 1..3: a cloud payload text
inline std::string SaveSlot(int n) { return std::string(kSaveSlotPrefix) + std::to_string(n); }

}  // namespace castra::devkeys
