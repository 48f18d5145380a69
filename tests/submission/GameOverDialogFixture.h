#pragma once

#include "GameOverMessageBoxWatcher.h"
#include "GameOverScriptedSite.h"
#include "GameOverUnit.h"
#include "GameOverUrlRecorder.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QWidget>

#include <cctype>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

// Readable QStrings in failure messages.
inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}

namespace brikon::test {

// A test name from a case's description: "a pasted CR LF" -> "APastedCRLF".
inline std::string CaseName(const char* what) {
    std::string name;
    bool startWord = true;
    for (const char* c = what; *c != '\0'; ++c) {
        const auto character = static_cast<unsigned char>(*c);
        if (std::isalnum(character)) {
            name += startWord ? static_cast<char>(std::toupper(character)) : *c;
        }
        startWord = std::isspace(character) != 0;
    }
    return name;
}

// Names each case of a value-parameterised suite after its `What`.
inline constexpr auto NamedAfterWhat = [](const auto& info) { return CaseName(info.param.What); };

// A game-over dialog shown over a main-window-sized owner, posting to a
// scripted site, with message boxes answered and web pages recorded.
class GameOverDialogFixture : public testing::Test {
protected:
    static constexpr QSize OwnerSize{408, 408};

    TGameOverTForm& Open(const QString& score = QStringLiteral("8500"), std::vector<std::string> answers = {Ok200}) {
        Site = std::make_unique<ScriptedSite>(std::move(answers));
        return OpenOn(Site->Host(), score);
    }

    TGameOverTForm& OpenOn(const QString& siteHost, const QString& score = QStringLiteral("8500")) {
        Owner.resize(OwnerSize);
        Owner.move(OwnerAt);
        Owner.show();
        Dialog = std::make_unique<TGameOverTForm>(&Owner, score, siteHost);
        Dialog->open();
        EXPECT_TRUE(QTest::qWaitForWindowActive(Dialog.get()));
        return *Dialog;
    }

    template <typename Control>
    Control& Find(const char* name) {
        auto* control = Dialog->findChild<Control*>(QString::fromLatin1(name));
        if (control == nullptr) {
            throw std::runtime_error(std::string("no control ") + name);
        }
        return *control;
    }

    QLineEdit& NameEdit() { return Find<QLineEdit>("yourNameEdit"); }
    QPlainTextEdit& MessageMemo() { return Find<QPlainTextEdit>("yourMessageTMemo"); }
    QPushButton& SubmitButton() { return Find<QPushButton>("SubmitTBitBtn"); }
    QPushButton& CloseButton() { return Find<QPushButton>("BitBtn1"); }

    // Keys go where the player's keys go: to the control with the focus.
    static void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(QApplication::focusWidget(), key, modifiers);
    }
    static void Type(const QString& text) { QTest::keyClicks(QApplication::focusWidget(), text); }

    // Types the name, tabs to the message and types its lines with Enter
    // between them; the focus stays in the message field.
    static void TypeNameAndMessage(const QString& name, const QStringList& messageLines) {
        Type(name);
        Press(Qt::Key_Tab);
        for (qsizetype line = 0; line < messageLines.size(); ++line) {
            if (line > 0) {
                Press(Qt::Key_Return);
            }
            Type(messageLines[line]);
        }
    }

    bool Closed() const { return !Dialog->isVisible() && Dialog->result() == QDialog::Rejected; }
    std::size_t PostsReceived() const { return Site ? Site->Requests().size() : 0; }

    QPoint OwnerAt{100, 80};  // the owner's outer top-left corner
    QWidget Owner{};
    std::unique_ptr<ScriptedSite> Site{};
    MessageBoxWatcher Boxes{};
    UrlRecorder Browser{};
    std::unique_ptr<TGameOverTForm> Dialog{};
};

}  // namespace brikon::test
