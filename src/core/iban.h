#pragma once
// IBAN check digits by ISO 13616 (mod 97), and the Czech IBAN of a domestic account.
#include <QString>

// True when the text is an IBAN with correct check digits: capital letters and digits only,
// no blanks, at least five characters. Anything that cannot be read that way is invalid.
bool iban_plati(const QString& iban);

// The IBAN of an account: country code, then check digits, then the basic account, which is
// the bank code padded to 4 digits and the account padded to 16. An account written with a
// prefix ("19-123456") gets the prefix padded to 6 and the number to 10 digits, as Czech
// banks number accounts; an account without one is taken as its digits.
QString sestav_iban(const QString& zeme, const QString& ucet, const QString& banka);
