#include "data/CheckedPasswords.h"
#include "data/Schema.h"

#include <QCryptographicHash>
#include <QPasswordDigestor>
#include <QTemporaryDir>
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

    // What the cases of remembered passwords were proved on.
    struct Proved {
        QString password = QStringLiteral("销售部密码");
        QByteArray salt = QByteArray::fromHex("000102030405060708090a0b0c0d0e0f");
        QString check = QStringLiteral("d6997b6e1ef351f591ddb0ba66ccd9af5456ecbf2c17c185ae1fc5d98f85b15c");
    };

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

    // A password proved once is found again, by a later start reading the
    // file, only with the very salt and stored value it was proved on.
    void aProvedPasswordIsFoundOnlyWithWhatItWasProvedOn_data()
    {
        QTest::addColumn<QString>("password");
        QTest::addColumn<QByteArray>("salt");
        QTest::addColumn<QString>("check");
        QTest::addColumn<bool>("found");
        const auto [password, salt, check] = Proved();
        QTest::newRow("as proved") << password << salt << check << true;
        QTest::newRow("another password") << QStringLiteral("销售部密") << salt << check << false;
        QTest::newRow("another salt") << password << QByteArray::fromHex("000102030405060708090a0b0c0d0e0e") << check
                                      << false;
        QTest::newRow("another stored value") << password << salt << QString(check).replace(0, 1, QLatin1Char('e'))
                                              << false;
        // The parts cannot be shifted into one another.
        QTest::newRow("password end moved into the salt")
            << QStringLiteral("销售部密") << QByteArray("\xe7\xa0\x81") + salt << check << false;
    }
    void aProvedPasswordIsFoundOnlyWithWhatItWasProvedOn()
    {
        QFETCH(QString, password);
        QFETCH(QByteArray, salt);
        QFETCH(QString, check);
        QFETCH(bool, found);
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const QString path = CheckedPasswords::besideSettings(folder.filePath(QStringLiteral("tandrelcrm.ini")));
        const Proved proved;
        CheckedPasswords(path).add(proved.password, proved.salt, proved.check);
        QCOMPARE(CheckedPasswords(path).contains(password, salt, check), found);
        // It holds what the settings file holds, and is kept as that file is.
        QCOMPARE(QFile::permissions(path) & ~(QFileDevice::ReadUser | QFileDevice::WriteUser),
                 QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY(!file.readAll().contains(proved.password.toUtf8()));
    }

    void whatIsRememberedAndWhatIsNot()
    {
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const QString path = folder.filePath(QStringLiteral("tandrelcrm.checked"));
        const QByteArray salt("salt");
        auto check = [](int n) { return QString::number(n).rightJustified(64, QLatin1Char('0')); };

        // A file that is not ours remembers nothing, and is put right by the next proof.
        {
            QFile damaged(path);
            QVERIFY(damaged.open(QIODevice::WriteOnly));
            damaged.write(QByteArray("not a digest\n") + QByteArray(64, 'g') + "\n" + QByteArray(63, 'a'));
        }
        QVERIFY(!CheckedPasswords(path).contains(QStringLiteral("p"), salt, check(1)));
        CheckedPasswords(path).add(QStringLiteral("p"), salt, check(1));
        QVERIFY(CheckedPasswords(path).contains(QStringLiteral("p"), salt, check(1)));

        // A file without a stored value proves nothing.
        CheckedPasswords(path).add(QStringLiteral("p"), salt, QString());
        QVERIFY(!CheckedPasswords(path).contains(QStringLiteral("p"), salt, QString()));

        // The most recent are kept.
        for (int n = 2; n <= CheckedPasswords::MostKept + 1; ++n)
            CheckedPasswords(path).add(QStringLiteral("p"), salt, check(n));
        const CheckedPasswords kept(path);
        QVERIFY(!kept.contains(QStringLiteral("p"), salt, check(1)));
        for (int n = 2; n <= CheckedPasswords::MostKept + 1; ++n)
            QVERIFY2(kept.contains(QStringLiteral("p"), salt, check(n)), qPrintable(check(n)));

        // Nowhere to keep them: nothing is remembered, and nothing fails.
        const QString nowhere = folder.filePath(QStringLiteral("missing/tandrelcrm.checked"));
        CheckedPasswords(nowhere).add(QStringLiteral("p"), salt, check(1));
        QVERIFY(!CheckedPasswords(nowhere).contains(QStringLiteral("p"), salt, check(1)));
        CheckedPasswords none{QString()};
        none.add(QStringLiteral("p"), salt, check(1));
        QVERIFY(!none.contains(QStringLiteral("p"), salt, check(1)));
    }
};

QTEST_GUILESS_MAIN(PasswordCheckTest)
#include "tst_passwordcheck.moc"
