#pragma once

#include <array>
#include <string_view>

namespace quiz {

// One fill-in-the-blank question on an operating limit. The texts are shown
// and compared exactly as they stand, every blank included.
struct BankRow {
    std::u16string_view question;
    std::u16string_view answer;
    std::u16string_view reference;
};

inline constexpr int kBankRows = 35;

// Row n (1 to kBankRows) of the limitations question bank.
const BankRow &bankRow(int n);

} // namespace quiz
