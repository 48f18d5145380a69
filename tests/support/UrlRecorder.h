#pragma once

#include <QObject>
#include <QUrl>

#include <vector>

namespace brikon::test {

// Stands in for the browser: records every web address the program asks to
// open while it lives.
class UrlRecorder : public QObject {
    Q_OBJECT

public:
    UrlRecorder();
    ~UrlRecorder() override;

    const std::vector<QUrl>& Opened() const { return OpenedUrls; }

public slots:
    void Open(const QUrl& url);

private:
    std::vector<QUrl> OpenedUrls{};
};

}  // namespace brikon::test
