// SPDX-License-Identifier: MIT
// Qt Test's waiting checks, QTRY_VERIFY_WITH_TIMEOUT, QTRY_VERIFY2_WITH_TIMEOUT
// and QTRY_COMPARE_WITH_TIMEOUT (and so QTRY_VERIFY and QTRY_COMPARE), as Qt
// defines them, save that Qt's waiting loop is compiled without
// -Wconversion. Since Qt 6.7 that loop takes the timeout as
// std::chrono::milliseconds and keeps its count, a long, in an int: a
// narrowing in Qt's own macro, reported at every check that waits, which the
// tests can neither see nor change. Only the loop is wrapped: the check that
// follows it holds the test's expression again and is compiled with every
// warning. Every test has this header before its first line (the tests'
// precompiled headers), so the tests use Qt's names as they are.
#pragma once

#include <QtTest>

#define GALOP_WITHOUT_QT_NARROWING(...)                                             \
  _Pragma("GCC diagnostic push") _Pragma("GCC diagnostic ignored \"-Wconversion\"") \
      __VA_ARGS__ _Pragma("GCC diagnostic pop")

#undef QTRY_VERIFY_WITH_TIMEOUT
#define QTRY_VERIFY_WITH_TIMEOUT(expr, timeout)          \
  do {                                                   \
    GALOP_WITHOUT_QT_NARROWING(QTRY_IMPL(expr, timeout)) \
    QVERIFY(expr);                                       \
  } while (false)

#undef QTRY_VERIFY2_WITH_TIMEOUT
#define QTRY_VERIFY2_WITH_TIMEOUT(expr, messageExpression, timeout) \
  do {                                                              \
    GALOP_WITHOUT_QT_NARROWING(QTRY_IMPL(expr, timeout))            \
    QVERIFY2(expr, messageExpression);                              \
  } while (false)

#undef QTRY_COMPARE_WITH_TIMEOUT
#define QTRY_COMPARE_WITH_TIMEOUT(expr, expected, timeout)               \
  do {                                                                   \
    GALOP_WITHOUT_QT_NARROWING(QTRY_IMPL((expr) == (expected), timeout)) \
    QCOMPARE(expr, expected);                                            \
  } while (false)
