#pragma once

#include <QDesktopServices>
#include <QObject>
#include <QUrl>

#include <vector>

namespace brikon::test {

// Stands in for the browser: records every web address the program asks to
// open while it lives.
class UrlRecorder : public QObject {
    Q_OBJECT

public:
    UrlRecorder() {
        QDesktopServices::setUrlHandler(QStringLiteral("http"), this, "Open");
        QDesktopServices::setUrlHandler(QStringLiteral("https"), this, "Open");
    }
    ~UrlRecorder() override {
        QDesktopServices::unsetUrlHandler(QStringLiteral("http"));
        QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
    }

    const std::vector<QUrl>& Opened() const { return OpenedUrls; }

public slots:
    void Open(const QUrl& url) { OpenedUrls.push_back(url); }

private:
    std::vector<QUrl> OpenedUrls{};
};

}  // namespace brikon::test
