// SPDX-License-Identifier: GPL-3.0-or-later
#include <QtTest>

#include <cmath>
#include <limits>
#include <string>

#include "GuessRules.h"
#include "LeadingNumber.h"
#include "Rounding.h"

using namespace pellwick;

// Checks the rules that turn typed text into numbers, digit guesses and corner letters, by calling
// free functions and comparing what they return. Qt Test runs the private slots; a slot with a
// partner ending in _data runs once per row of that table, and QFETCH looks the columns up by name
// and type, so both sides must agree. Tables hold QString while the functions take std::string, so
// a test converts on the way in and, for text results, on the way out. Rows are independent of one
// another and no slot leaves state for the next.
class PanelRulesTest : public QObject {
    Q_OBJECT
private slots:
    void leadingNumber_data();
    void leadingNumber();
    void leadingNumberOutOfRangeStaysReal_data();
    void leadingNumberOutOfRangeStaysReal();
    void roundsHalvesToEven_data();
    void roundsHalvesToEven();

    void isAllDigits_data();
    void isAllDigits();
    void validateGuess_data();
    void validateGuess();
    void incrementGuess_data();
    void incrementGuess();
    void decrementGuess_data();
    void decrementGuess();

    void allowedCorners_data();
    void allowedCorners();
    void cornerSteps_data();
    void cornerSteps();
    // Has no table: each step takes the previous result, so the steps cannot be split into
    // independent rows.
    void cornerSequences();
};

void PanelRulesTest::leadingNumber_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("expected");
    QTest::newRow("digits then letters") << "12abc" << 12.0;
    QTest::newRow("letters only") << "abc" << 0.0;
    QTest::newRow("empty") << "" << 0.0;
    // The digits after the mark are read in base 16: 1 * 16 + 4 = 20.
    QTest::newRow("hex") << "&H14" << 20.0;
    QTest::newRow("hex lower case") << "&hff" << 255.0;
    QTest::newRow("octal") << "&O17" << 15.0;
    // 8 is no octal digit, so reading ends before it and leaves 1 * 8 + 7 = 15.
    QTest::newRow("octal stops at 8") << "&o178" << 15.0;
    QTest::newRow("hex without digits") << "&H" << 0.0;
    // An ampersand not followed by H or O starts no number, and the digits after it are not read
    // as decimal either.
    QTest::newRow("ampersand alone") << "&12" << 0.0;
    QTest::newRow("exponent") << "1E2" << 100.0;
    QTest::newRow("exponent lower case, sign") << "25e-1" << 2.5;
    QTest::newRow("decimal") << "7.5" << 7.5;
    // Blanks are skipped rather than ending the number, so the digits on both sides join up: 12,
    // not 1.
    QTest::newRow("blank between digits") << "1 2" << 12.0;
    QTest::newRow("tab and line feed anywhere") << "\t1\n2 " << 12.0;
    QTest::newRow("blank inside exponent") << "1 E 2" << 100.0;
    QTest::newRow("negative") << "-3" << -3.0;
    QTest::newRow("plus") << "+4" << 4.0;
    QTest::newRow("D exponent") << "2.5D1" << 25.0;
    QTest::newRow("d exponent") << "3d2" << 300.0;
    QTest::newRow("leading point") << ".5" << 0.5;
    QTest::newRow("trailing point") << "5." << 5.0;
    QTest::newRow("point alone") << "." << 0.0;
    // A text with no number gives +0, a minus sign before it or not; a number that is zero
    // (or rounds to zero) keeps its sign.
    QTest::newRow("sign alone") << "-" << 0.0;
    QTest::newRow("sign and point alone") << "-." << 0.0;
    QTest::newRow("negative zero") << "-0" << -0.0;
    QTest::newRow("negative, under half the least double") << "-1E-400" << -0.0;
    // One sign is accepted; the second is not part of a number, so the text counts as having none
    // and gives +0 instead of 3 or -3.
    QTest::newRow("two signs") << "--3" << 0.0;
    // An exponent letter needs at least one digit after it. Without one, the letter and its sign
    // are ignored and the mantissa stands.
    QTest::newRow("exponent letter without digits") << "4E" << 4.0;
    QTest::newRow("exponent sign without digits") << "4E+x" << 4.0;
    QTest::newRow("comma is no separator") << "7,5" << 7.0;
    QTest::newRow("second point stops") << "1.2.3" << 1.2;
    QTest::newRow("leading zeros") << "007" << 7.0;
    QTest::newRow("99999") << "99999" << 99999.0;
    QTest::newRow("1E10") << "1E10" << 1e10;
    QTest::newRow("tiny") << "1E-400" << 0.0;
    // Zero stays zero whatever its exponent.
    QTest::newRow("zero with a huge exponent") << "0E400" << 0.0;
    QTest::newRow("zero fraction with a huge exponent") << ".000E400" << 0.0;
    QTest::newRow("many fraction zeros then digit") << "0.000000000000000000001" << 1e-21;
    // Hexadecimal and octal read every digit, zeros included.
    QTest::newRow("hex 10") << "&H10" << 16.0;
    QTest::newRow("hex 100") << "&h100" << 256.0;
    QTest::newRow("hex 0 then digits") << "&H0f" << 15.0;
    QTest::newRow("hex blanks between digits") << "&H 1 0" << 16.0;
    QTest::newRow("hex stops at g") << "&H1g2" << 1.0;
    QTest::newRow("octal 10") << "&O10" << 8.0;
    QTest::newRow("octal 100") << "&o100" << 64.0;
    QTest::newRow("octal 0") << "&O0" << 0.0;
    QTest::newRow("hex digit 9") << "&H99" << 153.0;
    QTest::newRow("hex zeros after the first bit") << "&H80" << 128.0;
    QTest::newRow("octal zeros after the first bit") << "&O4" << 4.0;
    // Leading zeros, however many, take none of the 64 bits kept exactly.
    QTest::newRow("hex 16 leading zeros") << "&H" + QString(16, QChar('0')) + "1" << 1.0;
    QTest::newRow("hex 20 leading zeros") << "&H" + QString(20, QChar('0')) + "1F" << 31.0;
    QTest::newRow("octal 30 leading zeros") << "&O" + QString(30, QChar('0')) + "17" << 15.0;
    // Only a text that starts with the ampersand is hexadecimal or octal.
    QTest::newRow("H after a digit is no hex mark") << "1H5" << 1.0;
    QTest::newRow("h after a letter is no hex mark") << "xh10" << 0.0;
    // Beyond 53 bits, rounded to the nearest double, ties to even.
    QTest::newRow("hex 2^53+1 ties to even, down") << "&H20000000000001" << std::ldexp(1.0, 53);
    // Halfway between 2^53+2 and 2^53+4, where the even mantissa is the upper one. With the row
    // above, this rules out both plain truncation and always rounding halves up.
    QTest::newRow("hex 2^53+3 ties to even, up") << "&H20000000000003" << std::ldexp(1.0, 53) + 4;
    QTest::newRow("hex 61 ones round up") << "&H1FFFFFFFFFFFFFFF" << std::ldexp(1.0, 61);
    // The first 14 digits alone are a tie, but the final 1, 84 bits further down, puts the value
    // just above it. A reader that drops low digits without noting that one was non-zero would
    // round down here.
    QTest::newRow("hex tie broken by a far digit")
        << "&H20000000000001" + QString(20, QChar('0')) + "1" << std::ldexp(std::ldexp(1.0, 53) + 2, 84);
    // Above 2^54 doubles are 4 apart, so an excess of 3 is nearer to 4 than to 0 and no tie
    // arises.
    QTest::newRow("octal 2^54+3 rounds up") << "&O1000000000000000003" << std::ldexp(1.0, 54) + 4;
    // Past 64 bits: the bits beyond the 64 kept still count, up to the first non-digit.
    QTest::newRow("hex 2^64 then a letter") << "&H1" + QString(16, QChar('0')) + "x" << std::ldexp(1.0, 64);
    // Doubles just above 2^64 are 2^12 apart, which makes 2^11 exactly half a step.
    QTest::newRow("hex 2^64+2^11 ties to even, down") << "&H10000000000000800" << std::ldexp(1.0, 64);
    QTest::newRow("hex 2^64+2^11+1, tie broken by the 65th bit")
        << "&H10000000000000801" << std::ldexp(1.0, 64) + std::ldexp(1.0, 12);
    // The counterpart of the far-digit row: 20 zeros shift the value by 80 bits without adding to
    // it, so the tie remains and goes to the even side. Discarded digits may break a tie only when
    // one of them is non-zero.
    QTest::newRow("hex tie kept by far zeros")
        << "&H20000000000001" + QString(20, QChar('0')) << std::ldexp(std::ldexp(1.0, 53), 80);
    // An exponent takes only its own digits.
    QTest::newRow("exponent stops at letter") << "2e0x" << 2.0;
    QTest::newRow("exponent 1 then letter") << "2E1x" << 20.0;
    QTest::newRow("exponent plus sign") << "1e+2" << 100.0;
    // The exponent is a whole number, so the point ends it: 3 * 10^1 = 30.
    QTest::newRow("exponent then point") << "3E1.5" << 30.0;
    QTest::newRow("exponent, negative number") << "-1.5D-1" << -0.15;
    // Correct rounding at a double's ends.
    QTest::newRow("largest double") << "1.7976931348623157E308" << std::numeric_limits<double>::max();
    // The value lies beyond the midpoint between the largest double and the next step up, so
    // nearest rounding gives infinity rather than the largest double.
    QTest::newRow("past half an ulp over the largest") << "1.7976931348623159E308"
                                                       << std::numeric_limits<double>::infinity();
    QTest::newRow("least double") << "5E-324" << std::numeric_limits<double>::denorm_min();
    // The least double is about 4.94E-324 and half of it about 2.47E-324; 2.5E-324 is above that
    // half and rounds up, while 2.4E-324 in the next row falls to zero.
    QTest::newRow("over half the least double") << "2.5E-324" << std::numeric_limits<double>::denorm_min();
    QTest::newRow("under half the least double") << "2.4E-324" << 0.0;
    // The exponent counts against the mantissa's length.
    QTest::newRow("million-digit mantissa, exponent -1000000")
        << "1" + QString(1000000, QChar('0')) + "E-1000000" << 1.0;
    // The same balance the other way round: the 1 is the millionth fraction digit, so it stands
    // for 10^-1000000 until the exponent lifts it back to 1.
    QTest::newRow("million fraction zeros, exponent 1000000")
        << "0." + QString(999999, QChar('0')) + "1E1000000" << 1.0;
    QTest::newRow("million digits, 32766 zeros form") << "2" + QString(32766, QChar('0')) + "E-32766" << 2.0;
    // 9007199254740993 is 2^53+1, a tie. The last digit adds 10^-1001, which is enough to require
    // rounding up, so decimal digits may not be cut off at a fixed length unnoticed.
    QTest::newRow("long tail of digits past a tie")
        << "9007199254740993" + QString(1000, QChar('0')) + "1E-1001" << std::ldexp(1.0, 53) + 2;
    QTest::newRow("long tail of zeros keeps a tie") << "9007199254740993" + QString(1000, QChar('0')) + "E-1000"
                                                    << std::ldexp(1.0, 53);
}

void PanelRulesTest::leadingNumber() {
    QFETCH(QString, text);
    QFETCH(double, expected);
    // Exactly the nearest double, not merely close to it, and a zero's sign with it.
    const double actual = LeadingNumber(text.toStdString());
    // QCOMPARE on doubles is approximate, and == takes -0.0 and 0.0 as equal, hence the plain
    // comparison plus signbit. The message shows 17 significant digits, enough to tell any two
    // doubles apart, and cuts the text to 40 characters because some rows hold a million.
    QVERIFY2(actual == expected && std::signbit(actual) == std::signbit(expected),
             qPrintable(QString("%1 read as %2, not %3")
                            .arg(text.left(40), QString::number(actual, 'g', 17), QString::number(expected, 'g', 17))));
}

// The rows give just the sign, not a value, so a result may be finite, as for 25 nines (about
// 1E25), or infinite, as for 1E400.
void PanelRulesTest::leadingNumberOutOfRangeStaysReal_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("negative");
    QTest::newRow("25 digits") << QString(25, QChar('9')) << false;
    QTest::newRow("huge exponent") << "1E400" << false;
    QTest::newRow("absurd exponent digits") << "1E" + QString(40, QChar('9')) << false;
    QTest::newRow("negative huge") << "-1D999" << true;
    QTest::newRow("long hex") << "&H" + QString(300, QChar('F')) << false;
}

void PanelRulesTest::leadingNumberOutOfRangeStaysReal() {
    QFETCH(QString, text);
    QFETCH(bool, negative);
    const double value = LeadingNumber(text.toStdString());
    // NaN must be excluded explicitly: comparisons with it are false, so it would pass both the
    // sign check of a positive row and the range check at the end.
    QVERIFY(!std::isnan(value));
    QCOMPARE(value < 0, negative);
    // Far outside any board size, and still a real that compares as one.
    QVERIFY(std::fabs(value) > 1e20);
    // Rounding must not bring a huge or infinite value back into 1 to 20, as a wrapping integer
    // conversion might.
    QVERIFY(!(RoundHalfEven(value) >= 1 && RoundHalfEven(value) <= 20));
}

// The halves used here are exact in binary, so they are true ties. Of two neighbours the even one
// wins: 6.5 goes down to 6, 7.5 up to 8.
void PanelRulesTest::roundsHalvesToEven_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("rounded");
    QTest::newRow("2.5") << "2.5" << 2.0;
    QTest::newRow("3.5") << "3.5" << 4.0;
    QTest::newRow("6.5") << "6.5" << 6.0;
    QTest::newRow("7.5") << "7.5" << 8.0;
    QTest::newRow("0.4") << "0.4" << 0.0;
    QTest::newRow("0.5") << "0.5" << 0.0;
    QTest::newRow("20.5") << "20.5" << 20.0;
    QTest::newRow("-2.5") << "-2.5" << -2.0;
}

void PanelRulesTest::roundsHalvesToEven() {
    QFETCH(QString, text);
    QFETCH(double, rounded);
    // The approximate comparison is enough here, since the expected results are whole numbers and
    // a wrong one would differ by at least 1.
    QCOMPARE(RoundHalfEven(LeadingNumber(text.toStdString())), rounded);
}

void PanelRulesTest::isAllDigits_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("expected");
    // No character breaks the rule in an empty text, so the answer is true. A caller that needs at
    // least one digit has to test for emptiness itself.
    QTest::newRow("empty") << "" << true;
    QTest::newRow("digits") << "0123456789" << true;
    QTest::newRow("blank") << "1 2" << false;
    QTest::newRow("sign") << "-1" << false;
    QTest::newRow("plus") << "+1" << false;
    QTest::newRow("point") << "1.5" << false;
    QTest::newRow("letter") << "1E2" << false;
    // U+0663 is a decimal digit in Unicode, so QChar::isDigit would accept it. In UTF-8 it becomes
    // two bytes, neither of them within '0' to '9'.
    QTest::newRow("non-ASCII digit") << QString::fromUtf8("\u0663") << false;
}

void PanelRulesTest::isAllDigits() {
    QFETCH(QString, text);
    QFETCH(bool, expected);
    QCOMPARE(IsAllDigits(text.toStdString()), expected);
}

// An accepted text comes back unchanged, leading zeros included; a rejected one comes back empty.
// An empty input therefore gives the same result as a rejection.
void PanelRulesTest::validateGuess_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    QTest::newRow("12") << "12" << "12";
    QTest::newRow("007 kept as typed") << "007" << "007";
    QTest::newRow("0") << "0" << "0";
    QTest::newRow("400 is the limit") << "400" << "400";
    QTest::newRow("0400 has the value 400") << "0400" << "0400";
    QTest::newRow("401") << "401" << "";
    QTest::newRow("-1") << "-1" << "";
    QTest::newRow("1.5") << "1.5" << "";
    QTest::newRow("1E2") << "1E2" << "";
    QTest::newRow("leading blank") << " 12" << "";
    QTest::newRow("trailing blank") << "12 " << "";
    QTest::newRow("25 digits") << QString(25, QChar('9')) << "";
    // As long as the row above but worth only 5, so it is accepted: the value decides, not the
    // length.
    QTest::newRow("25 digits, leading zeros, small value") << QString(24, QChar('0')) + "5" << QString(24, QChar('0')) + "5";
    QTest::newRow("empty") << "" << "";
}

void PanelRulesTest::validateGuess() {
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(QString::fromStdString(ValidateGuess(text.toStdString(), GuessLimit)), expected);
}

void PanelRulesTest::incrementGuess_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    QTest::newRow("empty goes to 0") << "" << "0";
    QTest::newRow("0") << "0" << "1";
    QTest::newRow("399") << "399" << "400";
    QTest::newRow("400 stays") << "400" << "400";
    QTest::newRow("007 loses its zeros") << "007" << "8";
    // Text that fails validation is treated like an empty guess, and the step up from empty is 0.
    QTest::newRow("not a guess counts as none") << "abc" << "0";
    QTest::newRow("above the limit counts as none") << "419" << "0";
    // 40001 characters with the value 5: the length must neither overflow the reading nor get the
    // text rejected.
    QTest::newRow("long zeros then 5") << QString(40000, QChar('0')) + "5" << "6";
}

void PanelRulesTest::incrementGuess() {
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(QString::fromStdString(IncrementGuess(text.toStdString(), GuessLimit)), expected);
}

void PanelRulesTest::decrementGuess_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    QTest::newRow("1") << "1" << "0";
    // Stepping down from 0 leaves no guess, mirroring the step up from empty to 0.
    QTest::newRow("0 empties") << "0" << "";
    QTest::newRow("000 empties") << "000" << "";
    QTest::newRow("empty stays empty") << "" << "";
    QTest::newRow("007") << "007" << "6";
    QTest::newRow("400") << "400" << "399";
    QTest::newRow("not a guess counts as none") << "-5" << "";
    QTest::newRow("above the limit counts as none") << "419" << "";
    // The text is judged before the step. Subtracting first would give 400, which is within the
    // limit, but 401 is already no guess.
    QTest::newRow("401 counts as none") << "401" << "";
    QTest::newRow("0400 is the limit") << "0400" << "399";
    QTest::newRow("25 digits count as none") << QString(25, QChar('9')) << "";
}

void PanelRulesTest::decrementGuess() {
    QFETCH(QString, text);
    QFETCH(QString, expected);
    // Unlike IncrementGuess, this call takes no limit, yet the rows above still expect values over
    // 400 to be refused.
    QCOMPARE(QString::fromStdString(DecrementGuess(text.toStdString())), expected);
}

void PanelRulesTest::allowedCorners_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("allowed");
    // The empty text is allowed too and stands for no guess.
    for (const char* letter : {"", "A", "B", "C", "D", "a", "b", "c", "d"}) QTest::newRow(letter) << letter << true;
    QTest::newRow("E") << "E" << false;
    QTest::newRow("AB") << "AB" << false;
    QTest::newRow("blank then A") << " A" << false;
    QTest::newRow("A then blank") << "A " << false;
    QTest::newRow("digit") << "1" << false;
}

void PanelRulesTest::allowedCorners() {
    QFETCH(QString, text);
    QFETCH(bool, allowed);
    QCOMPARE(IsAllowedCorner(text.toStdString()), allowed);
}

void PanelRulesTest::cornerSteps_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("increased");
    QTest::addColumn<QString>("decreased");
    QTest::newRow("empty") << "" << "A" << "";
    QTest::newRow("A") << "A" << "B" << "";
    QTest::newRow("B") << "B" << "C" << "A";
    QTest::newRow("C") << "C" << "D" << "B";
    QTest::newRow("D") << "D" << "D" << "C";
    QTest::newRow("a") << "a" << "b" << "";
    QTest::newRow("b") << "b" << "c" << "a";
    QTest::newRow("c") << "c" << "d" << "b";
    QTest::newRow("d") << "d" << "d" << "c";
    // The plain step functions hand back a text they do not know unchanged, in both directions.
    QTest::newRow("unlisted") << "E" << "E" << "E";
    QTest::newRow("unlisted two letters") << "AB" << "AB" << "AB";
}

void PanelRulesTest::cornerSteps() {
    QFETCH(QString, text);
    QFETCH(QString, increased);
    QFETCH(QString, decreased);
    QCOMPARE(QString::fromStdString(IncrementCorner(text.toStdString())), increased);
    QCOMPARE(QString::fromStdString(DecrementCorner(text.toStdString())), decreased);
    // What the buttons store: the step, or no guess for a text the table lacks.
    const bool listed = IsAllowedCorner(text.toStdString());
    // The flag picks the direction, true for up. For an unlisted text such as E the plain step
    // returns E, while this function returns empty; QString() is null but compares equal to an
    // empty string.
    QCOMPARE(QString::fromStdString(SteppedCornerGuess(text.toStdString(), true)), listed ? increased : QString());
    QCOMPARE(QString::fromStdString(SteppedCornerGuess(text.toStdString(), false)), listed ? decreased : QString());
}

void PanelRulesTest::cornerSequences() {
    std::string text;
    QStringList up;
    // The assignment inside the expression feeds each result into the next step. Five steps from
    // empty go one past D, showing that the top holds.
    for (int i = 0; i < 5; ++i) up << QString::fromStdString(text = IncrementCorner(text));
    QCOMPARE(up, QStringList({"A", "B", "C", "D", "D"}));
    QStringList down;
    // Continues from the D left by the loop above, so the first step gives C; the fifth shows that
    // empty stays empty.
    for (int i = 0; i < 5; ++i) down << QString::fromStdString(text = DecrementCorner(text));
    QCOMPARE(down, QStringList({"C", "B", "A", "", ""}));
    // Stepping a down gives the empty text, which carries no case, so the way back up starts at
    // capital A.
    QCOMPARE(QString::fromStdString(IncrementCorner(DecrementCorner("a"))), QString("A"));
}

// Creates no application object, so tests added here cannot use widgets. The moc output is
// included below because the Q_OBJECT class is defined in a source file rather than a header.
QTEST_APPLESS_MAIN(PanelRulesTest)
#include "PanelRulesTest.moc"
