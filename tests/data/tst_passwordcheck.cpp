#include "data/Pbkdf2.h"
#include "data/Schema.h"
#include "data/Sha256.h"

#include <QCryptographicHash>
#include <QPasswordDigestor>
#include <QRandomGenerator>
#include <QtTest>

// The database password check derives its value with our own SHA-256 and
// PBKDF2; values stored in existing files must keep matching bit for bit.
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
    void sha256KnownMessages_data()
    {
        QTest::addColumn<QByteArray>("message");
        QTest::addColumn<QByteArray>("digest");
        QTest::newRow("empty") << QByteArray()
                               << QByteArray("e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
        QTest::newRow("abc") << QByteArray("abc")
                             << QByteArray("ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
        QTest::newRow("56 bytes, two blocks")
            << QByteArray("abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq")
            << QByteArray("248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1");
        QTest::newRow("a million a") << QByteArray(1000000, 'a')
                                     << QByteArray("cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0");
    }
    void sha256KnownMessages()
    {
        QFETCH(QByteArray, message);
        QFETCH(QByteArray, digest);
        QCOMPARE(Sha256::hash(message).toHex(), digest);
        // The same message added in uneven pieces that straddle block ends.
        Sha256 pieces;
        for (qsizetype at = 0; at < message.size(); at += 7)
            pieces.add(message.mid(at, 7));
        QCOMPARE(pieces.finish().toHex(), digest);
    }

    void sha256PaddingEdges_data()
    {
        QTest::addColumn<int>("size");
        for (int size : {1, 55, 56, 57, 63, 64, 65, 119, 120, 128})
            QTest::addRow("%d bytes", size) << size;
    }
    void sha256PaddingEdges()
    {
        QFETCH(int, size);
        const QByteArray message = pattern(size);
        QCOMPARE(Sha256::hash(message).toHex(), QCryptographicHash::hash(message, QCryptographicHash::Sha256).toHex());
    }

    void shaInstructionsMatchPortableRounds()
    {
        // The known messages above go through whichever rounds this processor
        // uses; here both kinds see the same states and blocks.
        if (!Sha256::hasShaInstructions())
            QSKIP("this processor has no SHA instructions");
        QRandomGenerator random(20261215);
        for (int i = 0; i < 1000; ++i) {
            Sha256::State state;
            Sha256::Block block;
            random.fillRange(state.data(), int(state.size()));
            random.fillRange(block.data(), int(block.size()));
            Sha256::State portable = state;
            Sha256::compressPortable(portable, block);
            Sha256::compress(state, block);
            QCOMPARE(state, portable);
        }
    }

    void pbkdf2PublishedVectors_data()
    {
        QTest::addColumn<QByteArray>("password");
        QTest::addColumn<QByteArray>("salt");
        QTest::addColumn<int>("iterations");
        QTest::addColumn<QByteArray>("derived");
        QTest::newRow("passwd, 1 round, 64 bytes")
            << QByteArray("passwd") << QByteArray("salt") << 1
            << QByteArray("55ac046e56e3089fec1691c22544b605f94185216dde0465e68b9d57c20dacbc"
                          "49ca9cccf179b645991664b39d77ef317c71b845b1e30bd509112041d3a19783");
        QTest::newRow("Password, 80000 rounds, 64 bytes")
            << QByteArray("Password") << QByteArray("NaCl") << 80000
            << QByteArray("4ddcd8f60b98be21830cee5ef22701f9641a4418d04c0414aeff08876b34ab56"
                          "a1d425a1225833549adb841b51c9b3176a272bdebba1d078478f62b397f33c8d");
        QTest::newRow("password, 2 rounds")
            << QByteArray("password") << QByteArray("salt") << 2
            << QByteArray("ae4d0c95af6b46d32d0adff928f06dd02a303f8ef3c251dfd6e2d85a95474c43");
        QTest::newRow("password, 4096 rounds")
            << QByteArray("password") << QByteArray("salt") << 4096
            << QByteArray("c5e478d59288c841aa530db6845c4c8d962893a001ce4e11a4963873aa98134a");
        QTest::newRow("long password and salt, 40 bytes")
            << QByteArray("passwordPASSWORDpassword") << QByteArray("saltSALTsaltSALTsaltSALTsaltSALTsalt") << 4096
            << QByteArray("348c89dbcbd32b2f32d814b8116e84cf2b17347ebc1800181c4e2a1fb8dd53e1c635518c7dac47e9");
        QTest::newRow("zero bytes inside, 16 bytes")
            << QByteArray("pass\0word", 9) << QByteArray("sa\0lt", 5) << 4096
            << QByteArray("89b69d0516f829893c696226650a8687");
    }
    void pbkdf2PublishedVectors()
    {
        QFETCH(QByteArray, password);
        QFETCH(QByteArray, salt);
        QFETCH(int, iterations);
        QFETCH(QByteArray, derived);
        QCOMPARE(pbkdf2HmacSha256(password, salt, iterations, int(derived.size() / 2)).toHex(), derived);
    }

    void pbkdf2MatchesQt_data()
    {
        QTest::addColumn<QByteArray>("password");
        QTest::addColumn<QByteArray>("salt");
        const QList<std::pair<const char *, QByteArray>> passwords = {
            {"empty", QByteArray()},
            {"Chinese", QStringLiteral("销售部的密码").toUtf8()},
            {"one block", pattern(64)},
            {"longer than a block", pattern(100)},
        };
        const QList<std::pair<const char *, QByteArray>> salts = {
            {"no salt", QByteArray()},
            {"16 random bytes", QByteArray::fromHex("9f3a0c55e1d27b4468aa01fe3390c7d2")},
            {"salt of 61 bytes", pattern(61)},
        };
        for (const auto &[passwordName, password] : passwords)
            for (const auto &[saltName, salt] : salts)
                QTest::addRow("%s, %s", passwordName, saltName) << password << salt;
    }
    void pbkdf2MatchesQt()
    {
        QFETCH(QByteArray, password);
        QFETCH(QByteArray, salt);
        for (int iterations : {1, 2, 500}) {
            for (int length : {1, 32, 33, 64, 100}) {
                const QByteArray expected = QPasswordDigestor::deriveKeyPbkdf2(
                    QCryptographicHash::Sha256, password, salt, iterations, length);
                QCOMPARE(pbkdf2HmacSha256(password, salt, iterations, length).toHex(), expected.toHex());
            }
        }
    }

    void storedCheckValuesStillMatch()
    {
        // A check value as files made before hold it.
        const QByteArray salt = QByteArray::fromHex("000102030405060708090a0b0c0d0e0f");
        QCOMPARE(Schema::passwordCheck(QStringLiteral("销售部密码"), salt),
                 QStringLiteral("d6997b6e1ef351f591ddb0ba66ccd9af5456ecbf2c17c185ae1fc5d98f85b15c"));
        const QByteArray otherSalt = pattern(16);
        QCOMPARE(Schema::passwordCheck(QStringLiteral("tandrel"), otherSalt),
                 QString::fromLatin1(QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha256, "tandrel",
                                                                        otherSalt, 20000, 32)
                                         .toHex()));
    }
};

QTEST_GUILESS_MAIN(PasswordCheckTest)
#include "tst_passwordcheck.moc"
