// A fetch from the windows: the window's thread goes on while it runs, the dialog shows
// after half a second with the URL and Cancel, and Cancel ends the fetch at once.
#include <QApplication>
#include <QElapsedTimer>
#include <QProgressDialog>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>

#include "windows/fetch_progress.h"

namespace {

// A port on 127.0.0.1 that takes connections (the kernel completes them) and never answers.
class SilentPort {
public:
    SilentPort()
    {
        fd_ = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address);
        listen(fd_, 8);
        socklen_t length = sizeof address;
        getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length);
        port_ = ntohs(address.sin_port);
    }
    ~SilentPort() { close(fd_); }
    SilentPort(const SilentPort&) = delete;
    SilentPort& operator=(const SilentPort&) = delete;
    int Port() const { return port_; }

private:
    int fd_ = -1;
    int port_ = 0;
};

QProgressDialog* VisibleDialog()
{
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* dialog = qobject_cast<QProgressDialog*>(widget); dialog && dialog->isVisible()) return dialog;
    return nullptr;
}

fetch::FetchRequest RequestFor(const std::string& url, const QString& folder)
{
    fetch::FetchRequest request;
    std::string reason;
    holidays::ParseCalendarUrl(url, request.Url, reason);
    request.Start = {2027, 3, 1};
    request.End = {2027, 3, 31};
    request.Folder = folder.toStdString() + "/cache";
    request.Netrc = folder.toStdString() + "/no-netrc";
    return request;
}

}  // namespace

class FetchProgressTest : public QObject {
    Q_OBJECT

private slots:
    void cancelEndsASlowFetch()
    {
        SilentPort silent;
        const std::string url = "http://127.0.0.1:" + std::to_string(silent.Port()) + "/club.ics";
        bool seenEarly = true;
        QString label;
        QTimer::singleShot(200, [&] { seenEarly = VisibleDialog() != nullptr; });
        // Well after the delay: the dialog is there; its Cancel ends the fetch.
        QTimer::singleShot(1500, [&] {
            if (QProgressDialog* dialog = VisibleDialog()) {
                label = dialog->labelText();
                if (auto* button = dialog->findChild<QPushButton*>()) button->click();
            }
        });
        QElapsedTimer clock;
        clock.start();
        const fetch::FetchResult result = app::FetchWithProgress(nullptr, RequestFor(url, dir_.path()));
        QVERIFY(!seenEarly);
        QVERIFY2(label.contains(QString::fromStdString(url)), qPrintable(label));
        QVERIFY(clock.elapsed() < 10'000);
        QCOMPARE(result.Outcome, fetch::FetchOutcome::Failed);
        QVERIFY(!result.Messages.empty());
        QCOMPARE(QString::fromStdString(result.Messages.back()), QString::fromStdString(url + ": cancelled"));
        QVERIFY(VisibleDialog() == nullptr);
    }

    void aQuickFetchShowsNoDialog()
    {
        // Nothing listens on port 1 of the loopback address: refused at once.
        bool seen = false;
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, [&] { seen = seen || VisibleDialog() != nullptr; });
        poll.start(10);
        const fetch::FetchResult result =
            app::FetchWithProgress(nullptr, RequestFor("http://127.0.0.1:1/club.ics", dir_.path()));
        QCOMPARE(result.Outcome, fetch::FetchOutcome::Failed);
        QVERIFY(!seen);
        QVERIFY(QString::fromStdString(result.Messages.back()).contains(QStringLiteral("no connection")));
    }

private:
    QTemporaryDir dir_;
};

QTEST_MAIN(FetchProgressTest)
#include "fetch_progress_test.moc"
