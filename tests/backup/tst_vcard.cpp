/*
 * Builds vCards from a few customer column values and checks the text, its escaping and folding,
 * and the QR image drawn from it. The tests hand VCard::fromCustomer a column lookup made by
 * fields(), then compare the result through unfolded() or pass it on to VCard::qrCode.
 */
#include "backup/VCard.h"

#include <QBuffer>
#include <QHash>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// The lambda keeps its own copy of the hash, so a temporary argument is fine. A column not listed
// reads as an empty string.
VCard::Field fields(const QHash<QString, QString> &values)
{
    return [values](const QString &column) { return values.value(column); };
}

// The vCard's lines, unfolded.
QStringList unfolded(const QString &card)
{
    QString text = card;
    // Folds must go before the split, or a continuation would count as a line of its own.
    text.replace(QStringLiteral("\r\n "), QString());
    QStringList lines = text.split(QStringLiteral("\r\n"));
    // The card ends with a line break, so the split leaves one empty entry at the end.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

} // namespace

class VCardTest : public QObject {
    Q_OBJECT
private slots:
    // Each row runs textIsEscaped() once; the column names must match those in QFETCH.
    void textIsEscaped_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("escaped");
        QTest::newRow("Chinese") << "张三" << "张三";
        QTest::newRow("comma and semicolon") << "甲,乙;丙" << "甲\\,乙\\;丙";
        QTest::newRow("backslash") << "a\\b" << "a\\\\b";
        QTest::newRow("line breaks") << "一\n二\r\n三\r四" << "一\\n二\\n三\\n四";
    }
    void textIsEscaped()
    {
        QFETCH(QString, text);
        QFETCH(QString, escaped);
        QCOMPARE(VCard::escaped(text), escaped);
    }

    void customerBecomesACard()
    {
        // A prefix of "0" is left out: a20 "0" with a4 gives plain 87654321, while a19 "010", a3
        // and a22 "801" give 010-12345678,801.
        const QString card = VCard::fromCustomer(fields({
            {"a1", "张,三"}, {"a2", "Zhang San"}, {"a18", "甲公司;北京"}, {"a13", "销售部"}, {"a26", "经理"},
            {"a19", "010"}, {"a3", "12345678"}, {"a22", "801"}, {"a20", "0"}, {"a4", "87654321"},
            {"a27", "0"}, {"a5", "13800000000"}, {"a28", "+86"}, {"a6", "13900000000"},
            {"a21", "021"}, {"a7", "55556666"}, {"a8", "zhang@example.com"},
            {"a15", "北京市\n朝阳区"}, {"a16", "100020"},
        }));
        QVERIFY(card.endsWith("\r\n"));
        QCOMPARE(unfolded(card), (QStringList{
            "BEGIN:VCARD", "VERSION:3.0", "N:张\\,三;;;;", "FN:张\\,三", "NICKNAME:Zhang San",
            "ORG:甲公司\\;北京;销售部", "TITLE:经理",
            "TEL;TYPE=WORK,VOICE:010-12345678,801", "TEL;TYPE=WORK,VOICE:87654321",
            "TEL;TYPE=CELL:13800000000", "TEL;TYPE=CELL:+86-13900000000", "TEL;TYPE=WORK,FAX:021-55556666",
            "EMAIL;TYPE=INTERNET:zhang@example.com", "ADR;TYPE=HOME:;;北京市\\n朝阳区;;;100020;", "END:VCARD"}));
    }

    void longLinesAreFoldedBetweenCharacters()
    {
        // In UTF-8 this is 180 + 4 + 90 = 274 bytes, so the address needs several folds. The limit
        // of 75 counts bytes, not characters.
        const QString address = QString(60, QChar(u'路')) + "😀" + QString(30, QChar(u'号'));
        const QString card = VCard::fromCustomer(fields({{"a1", "李四"}, {"a15", address}}));
        for (const QString &line : card.split("\r\n"))
            QVERIFY2(line.toUtf8().size() <= 75, qPrintable(line));
        QVERIFY(unfolded(card).contains("ADR;TYPE=HOME:;;" + address + ";;;;"));
    }

    void qrCodeReadsBackAsTheCard()
    {
        const QString card = VCard::fromCustomer(fields({{"a1", "王五;"}, {"a2", "Wang, Wu"}, {"a3", "88889999"},
                                                         {"a19", "0755"}, {"a15", "深圳市\n南山区"}}));
        const QImage image = VCard::qrCode(card, 4);
        QVERIFY(!image.isNull());
        const QString reader = QStandardPaths::findExecutable("zbarimg");
        // Without the reader, only the non-null image has been checked.
        if (reader.isEmpty())
            QSKIP("zbarimg (zbar-tools) is not installed");
        QTemporaryDir dir;
        const QString png = dir.filePath("code.png");
        QVERIFY(image.save(png));
        QProcess zbar;
        zbar.start(reader, {"--raw", "-q", png});
        QVERIFY(zbar.waitForFinished(30000));
        // Both sides are trimmed because the card and the reader's output end in line breaks.
        QCOMPARE(QString::fromUtf8(zbar.readAllStandardOutput()).trimmed(), card.trimmed());
    }

    void cardTooLargeForOneCodeGivesNoImage()
    {
        // 1500 characters of three bytes make 4500 bytes, beyond the 2953 that the largest QR code
        // holds in byte mode.
        const QString card = VCard::fromCustomer(fields({{"a1", "赵六"}, {"a15", QString(1500, QChar(u'街'))}}));
        QVERIFY(VCard::qrCode(card).isNull());
    }
};

QTEST_MAIN(VCardTest)
#include "tst_vcard.moc"
