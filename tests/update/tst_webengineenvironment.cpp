/*
 * Checks how WebEngineEnvironment::prepare() fills in the two environment variables, depending on
 * whether the user is root and on what is already set. Each row sets up the variables, calls
 * prepare() and compares what it left. The environment belongs to the whole process, so the values
 * found at the start are saved once and put back after each row. Throughout, a null byte array
 * means "not set" and an empty one means "set to nothing".
 */
#include "webengineenvironment.h"

#include <QTest>

class TestWebEngineEnvironment : public QObject
{
    Q_OBJECT

private:
    // Tests isNull() and not isEmpty(), since an empty value must still set the variable.
    static void setOrUnset(const char *name, const QByteArray &value)
    {
        if (value.isNull())
            qunsetenv(name);
        else
            qputenv(name, value);
    }

    // The counterpart of setOrUnset(): an unset variable comes back as null, so a saved value can
    // be handed straight back to it.
    static QByteArray valueOf(const char *name)
    {
        return qEnvironmentVariableIsSet(name) ? qgetenv(name) : QByteArray();
    }

    QByteArray m_savedSandbox;
    QByteArray m_savedFlags;

private slots:
    void initTestCase()
    {
        m_savedSandbox = valueOf(WebEngineEnvironment::SandboxVariable);
        m_savedFlags = valueOf(WebEngineEnvironment::ChromiumFlagsVariable);
    }

    // Runs after every row, also a failed one, so no row sees what another left behind.
    void cleanup()
    {
        setOrUnset(WebEngineEnvironment::SandboxVariable, m_savedSandbox);
        setOrUnset(WebEngineEnvironment::ChromiumFlagsVariable, m_savedFlags);
    }

    void prepare_data()
    {
        // A null byte array stands for "not set".
        QTest::addColumn<bool>("asRoot");
        QTest::addColumn<QByteArray>("sandboxBefore");
        QTest::addColumn<QByteArray>("flagsBefore");
        QTest::addColumn<QByteArray>("sandboxAfter");
        QTest::addColumn<QByteArray>("flagsAfter");

        QTest::newRow("root, nothing set")
            << true << QByteArray() << QByteArray() << QByteArray("1")
            << QByteArray("--disable-gpu");
        // Only root gets the sandbox variable. The graphics flag does not depend on the user.
        QTest::newRow("ordinary user keeps the sandbox")
            << false << QByteArray() << QByteArray() << QByteArray()
            << QByteArray("--disable-gpu");
        QTest::newRow("root with a sandbox value of the user's own")
            << true << QByteArray("0") << QByteArray() << QByteArray("0")
            << QByteArray("--disable-gpu");
        // The user's flags replace the default and are not joined with it: --disable-gpu is not
        // added.
        QTest::newRow("flags of the user's own are kept")
            << true << QByteArray() << QByteArray("--enable-logging") << QByteArray("1")
            << QByteArray("--enable-logging");
        QTest::newRow("empty flags count as set")
            << false << QByteArray() << QByteArray("") << QByteArray() << QByteArray("");
    }

    void prepare()
    {
        QFETCH(bool, asRoot);
        QFETCH(QByteArray, sandboxBefore);
        QFETCH(QByteArray, flagsBefore);
        QFETCH(QByteArray, sandboxAfter);
        QFETCH(QByteArray, flagsAfter);

        setOrUnset(WebEngineEnvironment::SandboxVariable, sandboxBefore);
        setOrUnset(WebEngineEnvironment::ChromiumFlagsVariable, flagsBefore);

        WebEngineEnvironment::prepare(asRoot);

        // Compared separately because QByteArray treats null and empty as equal. The value alone
        // could not tell an unset variable from an empty one, which the last row depends on.
        QCOMPARE(qEnvironmentVariableIsSet(WebEngineEnvironment::SandboxVariable),
                 !sandboxAfter.isNull());
        QCOMPARE(valueOf(WebEngineEnvironment::SandboxVariable), sandboxAfter);
        QCOMPARE(qEnvironmentVariableIsSet(WebEngineEnvironment::ChromiumFlagsVariable),
                 !flagsAfter.isNull());
        QCOMPARE(valueOf(WebEngineEnvironment::ChromiumFlagsVariable), flagsAfter);
    }
};

QTEST_APPLESS_MAIN(TestWebEngineEnvironment)
#include "tst_webengineenvironment.moc"
