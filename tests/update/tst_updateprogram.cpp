/*
 * Starts two copies of the built help program from one temporary program folder and checks that
 * both run side by side. A small web server inside the test plays the help site: layOut() writes
 * its address into the settings, and its count of start page requests tells when both windows have
 * loaded. The server answers from the test's event loop, so the test has to wait in a way that
 * keeps events running.
 */
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

// A help web site on this machine that counts the requests for its start page.
class CountingSite : public QObject
{
public:
    CountingSite()
    {
        // No port is given, so the system picks a free one, and address() reads it back from the
        // server.
        m_server.listen(QHostAddress::LocalHost);
        connect(&m_server, &QTcpServer::newConnection, this, [this] {
            // One signal can stand for several waiting connections, hence the loop until none is
            // left.
            while (QTcpSocket *socket = m_server.nextPendingConnection())
                connect(socket, &QTcpSocket::readyRead, this, [this, socket] { answer(socket); });
        });
    }

    QString address() const { return QStringLiteral("http://127.0.0.1:%1").arg(m_server.serverPort()); }
    int startPageRequests() const { return m_startPageRequests; }

private:
    void answer(QTcpSocket *socket)
    {
        // A request may arrive in pieces, so they are collected for each socket until the blank
        // line that ends the header.
        QByteArray &request = m_requests[socket];
        request += socket->readAll();
        if (!request.contains("\r\n\r\n"))
            return;
        // Tested before the remove below, which makes the reference to the collected text invalid.
        // The space at the end matches the whole path, so no longer path counts.
        if (request.startsWith("GET /quillet/index.html "))
            ++m_startPageRequests;
        m_requests.remove(socket);
        const QByteArray page = "<!DOCTYPE html><html><head><title>Start</title></head><body></body></html>";
        socket->write("HTTP/1.1 200 OK\r\nContent-Type: text/html\r\nConnection: close\r\nContent-Length: "
                      + QByteArray::number(page.size()) + "\r\n\r\n" + page);
        // Connected before the disconnect, which may finish at once. disconnectFromHost() first
        // sends what is still waiting to be written.
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        socket->disconnectFromHost();
    }

    QTcpServer m_server;
    QHash<QTcpSocket *, QByteArray> m_requests;
    int m_startPageRequests = 0;
};

} // namespace

// Starts the built program the way the main program does: from the program
// folder, as Update/Update, without arguments and without waiting.
class TestUpdateProgram : public QObject
{
    Q_OBJECT

private:
    // The built program in a program folder of its own, whose settings name `site`.
    static bool layOut(const QTemporaryDir &folder, const QString &site)
    {
        // False as soon as one step fails. The settings file is closed when this function returns,
        // so its text is complete on disk before a program is started.
        if (!QDir(folder.path()).mkpath(QStringLiteral("Update")))
            return false;
        const QString program = folder.filePath(QStringLiteral("Update/Update"));
        QFile settings(folder.filePath(QStringLiteral("Update/Update.ini")));
        return QFile::copy(QStringLiteral(UPDATE_PROGRAM), program)
               && QFile::setPermissions(program, QFileDevice::ReadOwner | QFileDevice::ExeOwner)
               && settings.open(QIODevice::WriteOnly)
               && settings.write("[Site]\nAddress=" + site.toUtf8() + "\n") > 0;
    }

    static std::unique_ptr<QProcess> start(const QString &programFolder)
    {
        auto process = std::make_unique<QProcess>();
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // Lets the windows open on a machine without a display.
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        process->setProcessEnvironment(environment);
        // What the program writes to its error output appears among the messages of the test.
        process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process->setWorkingDirectory(programFolder);
        process->start(QDir(programFolder).filePath(QStringLiteral("Update/Update")), {});
        return process;
    }

    // Asks the program to close and kills it only after ten seconds without effect, so a hanging
    // copy delays the test by twenty seconds at most.
    static void stop(QProcess &process)
    {
        process.terminate();
        if (!process.waitForFinished(10000)) {
            process.kill();
            process.waitForFinished(10000);
        }
    }

private slots:
    void twoStartsGiveTwoRunningWindows()
    {
        CountingSite site;
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        QVERIFY(layOut(folder, site.address()));
        // Declared after the site and the folder, so on an early return the processes go first:
        // QProcess kills a child that still runs before the folder is removed.
        auto first = start(folder.path());
        auto second = start(folder.path());
        QVERIFY(first->waitForStarted(10000));
        QVERIFY(second->waitForStarted(10000));

        // Neither copy looks for the other: each has opened its window, which
        // asks the site for the start page, and both keep running until closed.
        QTRY_COMPARE_WITH_TIMEOUT(site.startPageRequests(), 2, 60000);
        // Read while both copies should be running but checked only after they are stopped, so a
        // failure still closes both in the normal way.
        const bool bothRunning = first->state() == QProcess::Running
                                 && second->state() == QProcess::Running;
        QVERIFY(first->processId() != second->processId());
        stop(*first);
        stop(*second);
        QVERIFY2(bothRunning, "a start of the help program ended on its own");
    }
};

QTEST_GUILESS_MAIN(TestUpdateProgram)
#include "tst_updateprogram.moc"
