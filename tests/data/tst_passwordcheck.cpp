#include "data/Schema.h"

#include <QCryptographicHash>
#include <QPasswordDigestor>
#include <QtTest>

// A database file holds a check value of its password (PBKDF2 with
// HMAC-SHA-256, 20000 rounds, 32 bytes); values stored in existing files must
// keep matching bit for bit.
class PasswordCheckTest : public QObject {
    Q_OBJECT

    static QByteArray pattern(int size)
    {
        QByteArray bytes(size, Qt::Uninitialized);
        for (int i = 0; i < size; ++i)
            bytes[i] = char(i * 37 + 11);
        return bytes;
    }

private slots:
    void storedCheckValuesStillMatch_data()
    {
        // Check values as files made before hold them.
        QTest::addColumn<QString>("password");
        QTest::addColumn<QByteArray>("salt");
        QTest::addColumn<QString>("check");
        const QByteArray counting = QByteArray::fromHex("000102030405060708090a0b0c0d0e0f");
        QTest::newRow("Chinese password")
            << QStringLiteral("销售部密码") << counting
            << QStringLiteral("d6997b6e1ef351f591ddb0ba66ccd9af5456ecbf2c17c185ae1fc5d98f85b15c");
        QTest::newRow("empty password")
            << QString() << counting << QStringLiteral("6ca10d0059c8a99264d69f5bd863f209bbf5401b8a4adacb5f4f1903c6503f27");
        QTest::newRow("no salt") << QStringLiteral("tandrel") << QByteArray()
                                 << QStringLiteral("abe6a61fffa51ee1e1bda3b21959ff0e2bd4a326576467779a943682cd077185");
        QTest::newRow("shipped main password")
            << QStringLiteral("pw5rt7#kem31d") << QByteArray::fromHex("9f3a0c55e1d27b4468aa01fe3390c7d2")
            << QStringLiteral("b37098f60a58b12aa6110260760258b96a7e4421ca8167d29416f2c7721f9fcc");
    }
    void storedCheckValuesStillMatch()
    {
        QFETCH(QString, password);
        QFETCH(QByteArray, salt);
        QFETCH(QString, check);
        QString error;
        QCOMPARE(Schema::passwordCheck(password, salt, &error), check);
        QVERIFY(error.isEmpty());
    }

    // The same key derivation as Qt's, the password taken as UTF-8.
    void checkValueIsPbkdf2OfTheUtf8Password_data()
    {
        QTest::addColumn<QString>("password");
        QTest::addColumn<QByteArray>("salt");
        const QList<std::pair<const char *, QString>> passwords = {
            {"Latin", QStringLiteral("mb#3tqwnf#k61e")},
            {"Chinese", QStringLiteral("销售部的密码")},
            {"longer than a hash block", QString::fromLatin1(pattern(100).toHex())},
        };
        const QList<std::pair<const char *, QByteArray>> salts = {
            {"16 random bytes", QByteArray::fromHex("9f3a0c55e1d27b4468aa01fe3390c7d2")},
            {"salt of 61 bytes", pattern(61)},
        };
        for (const auto &[passwordName, password] : passwords)
            for (const auto &[saltName, salt] : salts)
                QTest::addRow("%s, %s", passwordName, saltName) << password << salt;
    }
    void checkValueIsPbkdf2OfTheUtf8Password()
    {
        QFETCH(QString, password);
        QFETCH(QByteArray, salt);
        const QByteArray expected =
            QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha256, password.toUtf8(), salt, 20000, 32);
        QCOMPARE(Schema::passwordCheck(password, salt), QString::fromLatin1(expected.toHex()));
    }
};

QTEST_GUILESS_MAIN(PasswordCheckTest)
#include "tst_passwordcheck.moc"
