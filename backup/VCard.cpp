/*
 * Turns a customer's columns into vCard text and draws text as a QR code image. fromCustomer()
 * reads the columns through a callback, escapes the text values, leaves out optional properties
 * that are empty, and folds the finished lines last, because escaping changes their length.
 * qrCode() is independent of that and encodes whatever text it is given.
 */
#include "backup/VCard.h"

#include <QStringList>

#include <qrencode.h>

namespace VCard {

namespace {

// A phone number with its area code (or prefix) and extension; "0" is no
// area code.
QString phone(const QString &area, const QString &number, const QString &extension)
{
    // Without a number the result is empty even if there is an area code or extension, and
    // fromCustomer() then writes no TEL line. Area 02, number 2345678 and extension 12 give
    // 02-2345678,12.
    QString shown = number.trimmed();
    if (shown.isEmpty())
        return {};
    const QString code = area.trimmed();
    if (!code.isEmpty() && code != QLatin1String("0"))
        shown = code + QLatin1Char('-') + shown;
    // A comma is the dialling pause before the extension.
    if (!extension.trimmed().isEmpty())
        shown += QLatin1Char(',') + extension.trimmed();
    return shown;
}

// Folds a line longer than 75 octets: the rest goes on lines that begin
// with a space, never within a character.
QString folded(const QString &line)
{
    QString out;
    int octets = 0;
    for (qsizetype i = 0; i < line.size(); ++i) {
        // Characters outside the basic plane take two QChars; both are moved together, since half
        // a pair has no valid UTF-8 form.
        const bool pair = line[i].isHighSurrogate() && i + 1 < line.size();
        const QString character = line.mid(i, pair ? 2 : 1);
        const int size = int(character.toUtf8().size());
        // Octets are counted, not characters: after "FN:" there is room for 24 Chinese characters
        // of 3 octets (3 + 72 = 75), and the 25th starts a new line.
        if (octets + size > 75) {
            out += QStringLiteral("\r\n ");
            // The leading space of the continuation line counts towards its 75 octets.
            octets = 1;
        }
        out += character;
        octets += size;
        if (pair)
            ++i;
    }
    return out;
}

} // namespace

QString escaped(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == QLatin1Char('\\') || c == QLatin1Char(',') || c == QLatin1Char(';')) {
            out += QLatin1Char('\\');
            out += c;
        } else if (c == QLatin1Char('\r')) {
            // CR LF is one line break, so the LF is skipped and a single \n comes out; a lone CR
            // or LF gives one as well.
            out += QStringLiteral("\\n");
            if (i + 1 < text.size() && text[i + 1] == QLatin1Char('\n'))
                ++i;
        } else if (c == QLatin1Char('\n')) {
            out += QStringLiteral("\\n");
        } else {
            out += c;
        }
    }
    return out;
}

QString fromCustomer(const Field &field)
{
    auto f = [&field](const char *column) { return field(QString::fromLatin1(column)).trimmed(); };
    QStringList lines{QStringLiteral("BEGIN:VCARD"), QStringLiteral("VERSION:3.0")};
    const QString chinese = f("a1");
    const QString latin = f("a2");
    // The whole name goes into the first of the five parts of N, as the columns do not split it. N
    // and FN are written even when both names are empty, since vCard 3.0 requires them.
    lines << QStringLiteral("N:%1;;;;").arg(escaped(chinese.isEmpty() ? latin : chinese));
    lines << QStringLiteral("FN:%1").arg(escaped(chinese.isEmpty() ? latin : chinese));
    if (!latin.isEmpty() && !chinese.isEmpty())
        lines << QStringLiteral("NICKNAME:%1").arg(escaped(latin));
    // Both values go through one arg() call, so a "%2" typed into the first is not replaced by the
    // second. With only a13 filled the line keeps its empty first part: "ORG:;" and the value.
    if (!f("a18").isEmpty() || !f("a13").isEmpty())
        lines << QStringLiteral("ORG:%1;%2").arg(escaped(f("a18")), escaped(f("a13")));
    if (!f("a26").isEmpty())
        lines << QStringLiteral("TITLE:%1").arg(escaped(f("a26")));
    const struct {
        const char *type;
        QString number;
    } phones[] = {
        {"WORK,VOICE", phone(f("a19"), f("a3"), f("a22"))},
        {"WORK,VOICE", phone(f("a20"), f("a4"), f("a23"))},
        {"CELL", phone(f("a27"), f("a5"), {})},
        {"CELL", phone(f("a28"), f("a6"), {})},
        {"WORK,FAX", phone(f("a21"), f("a7"), f("a24"))},
    };
    for (const auto &p : phones) {
        if (!p.number.isEmpty())
            lines << QStringLiteral("TEL;TYPE=%1:%2").arg(QLatin1String(p.type), p.number);
    }
    if (!f("a8").isEmpty())
        lines << QStringLiteral("EMAIL;TYPE=INTERNET:%1").arg(escaped(f("a8")));
    // ADR has seven parts separated by semicolons; a15 lands in the third, the street, and a16 in
    // the sixth, the postal code.
    if (!f("a15").isEmpty() || !f("a16").isEmpty())
        lines << QStringLiteral("ADR;TYPE=HOME:;;%1;;;%2;").arg(escaped(f("a15")), escaped(f("a16")));
    lines << QStringLiteral("END:VCARD");
    QString out;
    for (const QString &line : lines)
        out += folded(line) + QStringLiteral("\r\n");
    return out;
}

QImage qrCode(const QString &text, int scale)
{
    // Version 0 lets the library pick the smallest symbol that fits, and level L leaves the most
    // room for data.
    const QByteArray data = text.toUtf8();
    QRcode *code = QRcode_encodeData(int(data.size()), reinterpret_cast<const unsigned char *>(data.constData()), 0,
                                     QR_ECLEVEL_L);
    if (!code)
        return {};
    constexpr int Quiet = 4;
    // The quiet zone counts on both sides: a symbol 21 modules wide at scale 4 gives (21 + 8) * 4
    // = 116 pixels.
    const int modules = code->width + 2 * Quiet;
    QImage image(modules * scale, modules * scale, QImage::Format_RGB32);
    image.fill(Qt::white);
    for (int y = 0; y < code->width; ++y) {
        for (int x = 0; x < code->width; ++x) {
            // In libqrencode's data the lowest bit of each byte says whether the module is black;
            // the other bits describe its role.
            if (!(code->data[y * code->width + x] & 1))
                continue;
            for (int dy = 0; dy < scale; ++dy) {
                for (int dx = 0; dx < scale; ++dx)
                    image.setPixel((x + Quiet) * scale + dx, (y + Quiet) * scale + dy, qRgb(0, 0, 0));
            }
        }
    }
    QRcode_free(code);
    return image;
}

} // namespace VCard
