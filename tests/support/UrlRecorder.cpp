/*
 * Takes over http and https addresses from QDesktopServices while it lives, and gives both back
 * when destroyed.
 */
#include "tests/support/UrlRecorder.h"

#include <QDesktopServices>

namespace brikon::test {

UrlRecorder::UrlRecorder() {
    // Qt calls the handler by name, so Open must stay a slot.
    QDesktopServices::setUrlHandler(QStringLiteral("http"), this, "Open");
    QDesktopServices::setUrlHandler(QStringLiteral("https"), this, "Open");
}

UrlRecorder::~UrlRecorder() {
    QDesktopServices::unsetUrlHandler(QStringLiteral("http"));
    QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
}

void UrlRecorder::Open(const QUrl& url) {
    OpenedUrls.push_back(url);
}

}  // namespace brikon::test
