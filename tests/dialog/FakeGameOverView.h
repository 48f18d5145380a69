#pragma once

#include "dialog/GameOverView.h"

#include <string>
#include <vector>

namespace brikon::test {

// A dialog without a window: it holds the three texts and records, in order,
// everything the behaviour asks of the window.
class FakeGameOverView final : public GameOverView {
public:
    std::u16string Score{u"8500"};
    std::u16string Name{};
    std::u16string Message{};
    std::vector<std::string> Calls{};

    std::u16string ScoreText() const override { return Score; }
    std::u16string NameText() const override { return Name; }
    std::u16string MessageText() const override { return Message; }
    void ShowPlainMessage(std::string_view text) override { Calls.push_back("message: " + std::string(text)); }
    void InsertMessageLineBreak() override { Calls.emplace_back("line break"); }
    void OpenPage(const std::string& url) override { Calls.push_back("open: " + url); }
    void Close() override { Calls.emplace_back("close"); }
};

}  // namespace brikon::test
