/*
 * Runs the picture generator as a separate process and compares what it writes with the files in
 * the resources folder. One run into a temporary folder is made before the first test and shared
 * through the static Folder and Run. The tests compare file names and contents with that run,
 * repeat it to see that the bytes stay the same, and check that a failure is reported. The
 * expected names are built from the constants in Pictures.h.
 */
#include "resources/Pictures.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

#include <memory>

#include <gtest/gtest.h>

namespace brikon {
namespace {

constexpr int GeneratorTimeoutMs = 60000;

struct GeneratorRun {
    // Stays -1 unless the process ended normally, so a crash or a kill cannot pass for success.
    int ExitCode = -1;
    QString Output;
    QString Errors;
};

GeneratorRun RunGenerator(const QString& folder) {
    QProcess process;
    process.start(QStringLiteral(BRIKON_PICTURE_GENERATOR), {folder});
    const bool finished = process.waitForFinished(GeneratorTimeoutMs);
    // EXPECT, because GoogleTest's ASSERT macros cannot be used in a function that returns a
    // value.
    EXPECT_TRUE(finished) << "the generator did not finish";
    if (!finished) {
        process.kill();
        // kill() does not wait, so this lets the process end before its exit status and output are
        // read.
        process.waitForFinished();
    }
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromLocal8Bit(process.readAllStandardOutput()),
            QString::fromLocal8Bit(process.readAllStandardError())};
}

QStringList CommittedFileNames() {
    QStringList names;
    for (const char* path : {WellBackgroundPicture, HeaderStripPicture, LogoPicture}) {
        // Drops the two leading characters of the path, leaving the name the file has on disk. The
        // icon file constants further down are plain names already.
        names << QString::fromLatin1(path).mid(2);
    }
    for (const char* path : TilePictures) {
        names << QString::fromLatin1(path).mid(2);
    }
    for (const char* path : IconPictures) {
        names << QString::fromLatin1(path).mid(2);
    }
    names << QString::fromLatin1(IconFileName);
    for (const char* file : LargeIconFiles) {
        names << QString::fromLatin1(file);
    }
    names << QString::fromLatin1(ScalableIconFile);
    // Sorted the same way as the folder listing it is compared with.
    names.sort();
    return names;
}

QByteArray ReadAll(const QString& path) {
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << qPrintable(path);
    return file.readAll();
}

// Drawn once for the whole suite: the committed pictures are compared with it.
class Generator : public testing::Test {
protected:
    // If the folder cannot be made, Run keeps its exit code of -1 and the tests that check it
    // first stop there.
    static void SetUpTestSuite() {
        Folder = std::make_unique<QTemporaryDir>();
        ASSERT_TRUE(Folder->isValid());
        Run = RunGenerator(Folder->path());
    }

    static void TearDownTestSuite() { Folder.reset(); }

    static QString Generated(const QString& name) { return QDir(Folder->path()).filePath(name); }
    static QString Committed(const QString& name) { return QDir(QStringLiteral(BRIKON_RESOURCES_DIR)).filePath(name); }

    static inline std::unique_ptr<QTemporaryDir> Folder;
    static inline GeneratorRun Run;
};

TEST_F(Generator, WritesExactlyTheCommittedFiles) {
    ASSERT_EQ(Run.ExitCode, 0) << qPrintable(Run.Errors);
    QStringList written = QDir(Folder->path()).entryList(QDir::Files);
    written.sort();
    EXPECT_EQ(written, CommittedFileNames());
    // The generator prints one line for each file it writes.
    EXPECT_EQ(Run.Output.split(QLatin1Char('\n'), Qt::SkipEmptyParts).size(), CommittedFileNames().size());
}

// Compared decoded, so that another zlib compressing the same pixels differently is no drift.
TEST_F(Generator, CommittedPicturesAreWhatTheGeneratorDrawsNow) {
    ASSERT_EQ(Run.ExitCode, 0) << qPrintable(Run.Errors);
    for (const QString& name : CommittedFileNames()) {
        SCOPED_TRACE(qPrintable(name));
        if (!name.endsWith(QLatin1String(".png"))) {
            EXPECT_EQ(ReadAll(Generated(name)), ReadAll(Committed(name))) << "regenerate the pictures";
            continue;
        }
        const QImage generated(Generated(name));
        const QImage committed(Committed(name));
        ASSERT_FALSE(committed.isNull());
        EXPECT_EQ(generated.format(), committed.format());
        EXPECT_TRUE(generated == committed) << "regenerate the pictures";
    }
}

TEST_F(Generator, DrawsTheSameBytesEveryTime) {
    QTemporaryDir again;
    ASSERT_TRUE(again.isValid());
    ASSERT_EQ(RunGenerator(again.path()).ExitCode, 0);
    for (const QString& name : CommittedFileNames()) {
        // Raw bytes can be compared even for PNG files, as both runs use the same zlib.
        EXPECT_EQ(ReadAll(QDir(again.path()).filePath(name)), ReadAll(Generated(name))) << qPrintable(name);
    }
}

TEST_F(Generator, ReportsAFolderItCannotWriteTo) {
    QTemporaryDir parent;
    // A plain file stands where the parent folder should be, so creating the folder fails even for
    // a user whom permissions would not stop.
    QFile blocker(QDir(parent.path()).filePath(QStringLiteral("file")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const GeneratorRun failed = RunGenerator(blocker.fileName() + QStringLiteral("/pictures"));
    EXPECT_NE(failed.ExitCode, 0);
    EXPECT_TRUE(failed.Errors.contains(QStringLiteral("pictures"))) << qPrintable(failed.Errors);
}

}  // namespace
}  // namespace brikon
