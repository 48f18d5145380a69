#include "resources/Fonts.h"
#include "ui/WindowFonts.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QStringList>

#include <gtest/gtest.h>

namespace brikon::test {
namespace {

// A family the machine lacks would cost a fontconfig query at every layout and
// is left out; one it has keeps its place; the program's own is always there.
// A family of the machine's own, not the one the program brings (which the font database lists too
// once a window has been laid out).
QString SystemFamily() {
    for (const QString& family : QFontDatabase::families()) {
        if (family != QLatin1String(BundledFontFamily) && !QFontDatabase::isPrivateFamily(family)) {
            return family;
        }
    }
    return {};
}

TEST(WindowFonts, AskForTheFamiliesTheMachineHasAndTheProgramsOwn) {
    const QString present = SystemFamily();
    if (present.isEmpty()) {
        GTEST_SKIP() << "the machine has no font of its own (scripts/setup installs fonts-dejavu-core)";
    }
    const QByteArray presentName = present.toLatin1();
    const char* const families[] = {"No Such Family Anywhere", presentName.constData(), BundledFontFamily, nullptr};

    const QFont font = MakeFont(forms::FontLook{families, 13, true, true});

    EXPECT_EQ(font.families(), (QStringList{present, QString::fromLatin1(BundledFontFamily)}));
    EXPECT_EQ(font.pixelSize(), 13);
    EXPECT_TRUE(font.bold());
    EXPECT_TRUE(font.underline());
}

TEST(WindowFonts, TheProgramsOwnFontIsDrawnWhereTheWindowsFontsAreMissing) {
    const char* const families[] = {"No Such Family Anywhere", BundledFontFamily, nullptr};
    EXPECT_EQ(QFontInfo(MakeFont(forms::FontLook{families, 11, false, false})).family(), BundledFontFamily);
}

}  // namespace
}  // namespace brikon::test
