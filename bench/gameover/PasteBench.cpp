#include "dialog/MessageLength.h"
#include "gameover/GameOverUnit.h"

#include <QApplication>
#include <QClipboard>
#include <QPlainTextEdit>

#include <cstddef>

#include <benchmark/benchmark.h>

namespace brikon {
namespace {

// Text of `length` characters with a line break after every nine.
QString PastedText(qsizetype length) {
    QString text(length, u'a');
    constexpr qsizetype lineLength = 10;
    for (qsizetype i = lineLength - 1; i < length; i += lineLength) {
        text[i] = u'\n';
    }
    return text;
}

// One paste from the clipboard into the empty message field of a game-over dialog.
void BM_PasteIntoMessage(benchmark::State& loop) {
    TGameOverTForm dialog(nullptr, QStringLiteral("0"), QStringLiteral("localhost"));
    auto* message = dialog.findChild<QPlainTextEdit*>(QStringLiteral("yourMessageTMemo"));
    QGuiApplication::clipboard()->setText(PastedText(loop.range(0)));
    for (auto _ : loop) {
        loop.PauseTiming();
        message->clear();
        loop.ResumeTiming();
        message->paste();
    }
    constexpr std::size_t limit = 500;
    if (MessageLength(message->toPlainText().toStdU16String()) != limit) {
        loop.SkipWithError("the field does not hold the 500 characters that fit");
    }
}
BENCHMARK(BM_PasteIntoMessage)->Arg(1'000)->Arg(1'000'000)->Arg(10'000'000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace brikon

int main(int argc, char** argv) {
    // The clipboard and the dialog need no screen; the offscreen platform keeps it that way.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
