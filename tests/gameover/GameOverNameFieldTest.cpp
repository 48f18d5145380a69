/*
 * Checks that the name stays on one line of at most 30 characters however text gets into the
 * field. The paste table covers which characters turn into blanks and where the text is cut. The
 * route table sends one text through several ways of inserting it, to show that the cleaning is
 * not tied to a single key.
 */
#include "tests/gameover/GameOverDialogFixture.h"

#include <QClipboard>
#include <QGuiApplication>

#include <functional>

namespace brikon::test {
namespace {

struct PasteCase {
    const char* Description{};
    int Filled{};  // characters already in the field, the cursor after them
    const char* Pasted{};
    const char* Added{};  // what the field gains
};

void PrintTo(const PasteCase& c, std::ostream* out) {
    *out << c.Description;
}

// Each control character becomes its own blank and runs are not merged, hence two for CR LF, which
// the message field counts as one break. The limit applies to the result: 25 characters already
// there leave room for "ab cd". The \x01 literal is split because a following b would be read as
// another hex digit.
constexpr std::array PasteCases{
    PasteCase{"a line break becomes a blank", 0, "First\nSecond", "First Second"},
    PasteCase{"a tab becomes a blank", 0, "a\tb", "a b"},
    PasteCase{"CR LF becomes two blanks as the field showed it", 0, "x\r\ny", "x  y"},
    PasteCase{"other control characters become blanks", 0,
              "a\x01"
              "b\x7F",
              "a b "},
    PasteCase{"a Unicode line separator becomes a blank", 0, "a\u2028b\u2029c", "a b c"},
    PasteCase{"40 characters with breaks keep the first 30", 0, "123456789\n123456789\n123456789\n123456789\n",
              "123456789 123456789 123456789 "},
    PasteCase{"the limit counts what is already there", 25, "ab\ncdef", "ab cd"},
};

class GameOverNamePaste : public GameOverDialogFixture, public testing::WithParamInterface<PasteCase> {};

TEST_P(GameOverNamePaste, KeepsTheNameOnOneLineWithin30Characters) {
    const PasteCase& paste = GetParam();
    Open();
    const QString before(paste.Filled, u'n');
    Type(before);
    QGuiApplication::clipboard()->setText(QString::fromUtf8(paste.Pasted));
    Press(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(NameEdit().text(), before + QString::fromUtf8(paste.Added));
    // The cursor has to end behind the pasted text, so that typing continues there even though the
    // field changed what was pasted.
    EXPECT_EQ(NameEdit().cursorPosition(), NameEdit().text().size());
}

INSTANTIATE_TEST_SUITE_P(Cases, GameOverNamePaste, testing::ValuesIn(PasteCases), CaseName{});

struct InsertRoute {
    const char* Description{};
    // std::function is not a literal type, which is why the table of routes is const and not
    // constexpr like the others.
    std::function<void(QLineEdit&, const QString&)> Insert{};
};

void PrintTo(const InsertRoute& c, std::ostream* out) {
    *out << c.Description;
}

// A break can reach the field by every road that inserts text, not only Ctrl+V.
const std::array InsertRoutes{
    InsertRoute{"Shift+Insert",
                [](QLineEdit& edit, const QString& text) {
                    QGuiApplication::clipboard()->setText(text);
                    QTest::keyClick(&edit, Qt::Key_Insert, Qt::ShiftModifier);
                }},
    InsertRoute{"the context menu's Paste",
                [](QLineEdit& edit, const QString& text) {
                    QGuiApplication::clipboard()->setText(text);
                    edit.paste();
                }},
    InsertRoute{"a drop or an input method", [](QLineEdit& edit, const QString& text) { edit.insert(text); }},
    InsertRoute{"code", [](QLineEdit& edit, const QString& text) { edit.setText(text); }},
};

class GameOverNameInsert : public GameOverDialogFixture, public testing::WithParamInterface<InsertRoute> {};

TEST_P(GameOverNameInsert, LeavesNoBreakInTheName) {
    Open();
    // setText() emits textChanged but not textEdited, so cleaning hooked to textEdited alone would
    // miss the route through code. The break and the tab each turn into one blank.
    GetParam().Insert(NameEdit(), QStringLiteral("Ann\nLee\t!"));
    EXPECT_EQ(NameEdit().text(), "Ann Lee !");
}

INSTANTIATE_TEST_SUITE_P(Roads, GameOverNameInsert, testing::ValuesIn(InsertRoutes), CaseName{});

}  // namespace
}  // namespace brikon::test
