#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>
#include <functional>

// A customer as a vCard 3.0 (RFC 2426), the form phones and mail programs
// import contacts in, and as a QR code holding that vCard.
namespace VCard {

// A customer's column (a1 ... a28) as text.
using Field = std::function<QString(const QString &column)>;

// The customer's vCard: name in Chinese and Latin letters, company,
// department, position, the phones with their area codes and extensions,
// mobiles, fax, e-mail and address. Lines end in CRLF and are folded at 75
// octets; text is escaped as vCard requires.
QString fromCustomer(const Field &field);

// Text as a vCard text value: backslash, comma and semicolon escaped, line
// breaks as \n.
QString escaped(const QString &text);

// The QR code of `text` (UTF-8), black modules on white, `scale` pixels a
// module with a quiet zone of four modules; a null image when the text does
// not fit in one QR code.
QImage qrCode(const QString &text, int scale = 4);

} // namespace VCard
