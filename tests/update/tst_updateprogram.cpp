#include <QFileInfo>
#include <QProcess>
#include <QTest>

#include <memory>

// Starts the built program the way the main program does: from the program
// folder, as Update/Update, without arguments and without waiting.
class TestUpdateProgram : public QObject
{
    Q_OBJECT

private:
    static std::unique_ptr<QProcess> start()
    {
        auto process = std::make_unique<QProcess>();
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        process->setProcessEnvironment(environment);
        process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        const QFileInfo program(QStringLiteral(UPDATE_PROGRAM));
        process->setWorkingDirectory(program.dir().absoluteFilePath(QStringLiteral("..")));
        process->start(program.absoluteFilePath(), {});
        return process;
    }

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
        auto first = start();
        auto second = start();
        QVERIFY(first->waitForStarted(10000));
        QVERIFY(second->waitForStarted(10000));

        // Neither copy looks for the other; both keep running until closed.
        QTest::qWait(5000);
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
