/*
 * Checks that the telephony and document-opening wrappers hand their addresses to Qt's desktop URL
 * opening. While a test registers the recorder as the handler for the tel or file scheme, the URL
 * reaches its Open slot instead of a real application. cleanup removes both handlers and the
 * recorded URLs after every test, so no handler carries into the next one. The last two tests run
 * only on the offscreen platform, which has no application for either scheme, to check the failure
 * results.
 */
#include <QDesktopServices>
#include <QFile>
#include <QGuiApplication>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include "platform/desktop_document_opener.h"
#include "platform/desktop_telephony.h"
#include "test_registry.h"

using namespace orvane;

namespace {

// Stands for the desktop's handler of a URL scheme and records what it is asked to open.
class UrlRecorder : public QObject {
    Q_OBJECT

public:
    QList<QUrl> urls;

public slots:
    // setUrlHandler invokes the method by name through the meta-object system, so it has to be a
    // slot.
    void Open(const QUrl& url) { urls.append(url); }
};

}  // namespace

class DesktopServicesTest : public QObject {
    Q_OBJECT

private slots:
    // QTest runs cleanup after each test function, including a failed one.
    void cleanup() {
        QDesktopServices::unsetUrlHandler(QStringLiteral("tel"));
        QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
        recorder_.urls.clear();
    }

    void DialOpensATelAddress() {
        QDesktopServices::setUrlHandler(QStringLiteral("tel"), &recorder_, "Open");
        DesktopTelephony telephony;
        QVERIFY(telephony.Dial(QStringLiteral("+213555123456")));
        QCOMPARE(recorder_.urls.size(), 1);
        QCOMPARE(recorder_.urls.first().scheme(), QStringLiteral("tel"));
        // The number keeps its leading "+" as the whole path of the tel URL, so "+213555123456"
        // arrives as a URL with scheme "tel" and that exact path.
        QCOMPARE(recorder_.urls.first().path(), QStringLiteral("+213555123456"));
    }

    void OpenerHandsTheFileToTheDesktop() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Guide_Orvane.pdf"));
        QFile file(path);
        // The file is created empty; the next test shows that without it the opener fails before
        // the handler is reached.
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        QDesktopServices::setUrlHandler(QStringLiteral("file"), &recorder_, "Open");
        DesktopDocumentOpener opener;
        QString error;
        QVERIFY(opener.Open(path, &error));
        QVERIFY(error.isEmpty());
        // Comparing the whole list checks both that exactly one call was made and that it used the
        // form built by QUrl::fromLocalFile.
        QCOMPARE(recorder_.urls, QList<QUrl>{QUrl::fromLocalFile(path)});
    }

    void OpenerReportsAMissingFile() {
        QTemporaryDir dir;
        QDesktopServices::setUrlHandler(QStringLiteral("file"), &recorder_, "Open");
        DesktopDocumentOpener opener;
        QString error;
        QVERIFY(!opener.Open(dir.filePath(QStringLiteral("Guide_Orvane.pdf")), &error));
        QVERIFY(error.contains(QStringLiteral("Guide_Orvane.pdf")));
        // A missing file is refused with an error naming it, and the handler is never called.
        QVERIFY(recorder_.urls.isEmpty());
    }

    // The offscreen platform opens nothing: it stands for a desktop with no application for
    // the address.
    void NothingToTakeTheCall() {
        // On a real desktop some application may answer, so the failure can only be checked where
        // nothing opens.
        if (QGuiApplication::platformName() != u"offscreen") QSKIP("needs a desktop that opens nothing");
        // The expected warning is silenced, and the test fails if it is never emitted.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("does not support")));
        DesktopTelephony telephony;
        QVERIFY(!telephony.Dial(QStringLiteral("0555123456")));
    }

    void NoViewerForTheDocument() {
        if (QGuiApplication::platformName() != u"offscreen") QSKIP("needs a desktop that opens nothing");
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Guide_Orvane.pdf"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("does not support")));
        DesktopDocumentOpener opener;
        QString error;
        QVERIFY(!opener.Open(path, &error));
        QVERIFY(error.contains(QStringLiteral("Guide_Orvane.pdf")));
    }

private:
    // The recorder lives as long as the test object, so the address given to setUrlHandler stays
    // valid for every test until cleanup unsets it.
    UrlRecorder recorder_;
};

ORVANE_TEST(DesktopServicesTest)
#include "desktop_services_test.moc"
