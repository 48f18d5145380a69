#pragma once

#include "forms/MainFormLayout.h"
#include "gameover/GameOverUnit.h"
#include "tests/support/CaseName.h"
#include "tests/support/LoopbackPorts.h"
#include "tests/support/ModalWatcher.h"
#include "tests/support/ScriptedServer.h"
#include "tests/support/UrlRecorder.h"

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QWidget>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

// Readable QStrings in failure messages.
inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}

namespace brikon::test {

constexpr auto Ok200 = "HTTP/1.1 200 OK\r\nContent-Length: 2\r\nConnection: close\r\n\r\nOK";
constexpr auto NotFound404 = "HTTP/1.1 404 Not Found\r\nContent-Length: 9\r\nConnection: close\r\n\r\nNot found";

// A site host on which nothing listens: the connection is refused.
inline QString ClosedSiteHost(const ClosedPort& port) {
    return QStringLiteral("127.0.0.1:%1").arg(port.Port());
}

inline QString HostOf(const ScriptedServer& site) {
    return QString::fromStdString(site.SiteHost());
}

// The requests a site has received, in order.
inline std::vector<std::string> RequestsTo(const ScriptedServer& site) {
    std::vector<std::string> requests;
    for (const ReceivedConnection& connection : site.Connections()) {
        if (!connection.Request.empty()) {
            requests.push_back(connection.Request);
        }
    }
    return requests;
}

// A game-over dialog shown over a main-window-sized owner, posting to a
// scripted site, with message boxes answered and web pages recorded.
class GameOverDialogFixture : public testing::Test {
protected:
    static constexpr QSize OwnerSize{forms::MainForm.Client.Width, forms::MainForm.Client.Height};
    static constexpr std::size_t SpareTurns = 2;

    // The site answers the posts in order; spare turns after the scripted
    // ones record a post that should not have happened.
    TGameOverTForm& Open(const QString& score = QStringLiteral("8500"),
                         const std::vector<std::string>& answers = {Ok200}) {
        std::vector<ServerTurn> turns;
        for (const std::string& answer : answers) {
            turns.push_back({answer});
        }
        turns.insert(turns.end(), SpareTurns, ServerTurn{NotFound404});
        Site = std::make_unique<ScriptedServer>(std::move(turns));
        return OpenOn(HostOf(*Site), score);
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
    std::vector<std::string> Requests() const { return Site ? RequestsTo(*Site) : std::vector<std::string>{}; }
    std::size_t PostsReceived() const { return Requests().size(); }

    QPoint OwnerAt{100, 80};  // the owner's outer top-left corner
    QWidget Owner{};
    std::unique_ptr<ScriptedServer> Site{};
    ModalWatcher Boxes{};
    UrlRecorder Browser{};
    std::unique_ptr<TGameOverTForm> Dialog{};
};

}  // namespace brikon::test
