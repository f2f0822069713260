#pragma once

// The test programs are one per part of the program (store, shell,
// screens, ...): each holds the suites of its part, and the suite to run is
// named as its first argument ("store_tests tst_tables -v2"), the rest going
// to the test library as usual. A suite registers itself with one line at
// the end of its file, under the file's name.
#include <QtTest>

namespace velmora::test {

// What the suite needs of an application object.
enum class SuiteApplication { Widgets, Core, None };

struct SuiteRegistration {
    using InitMain = void (*)();
    using Run = int (*)(int argc, char** argv);
    SuiteRegistration(const char* file, SuiteApplication application, InitMain initMain, Run run);
};

// The main of a test program: runs the suite named by argv[1].
int runNamedSuite(int argc, char** argv);

}  // namespace velmora::test

#define VELMORA_TEST_SUITE_WITH(TestObject, application)                                     \
    namespace {                                                                              \
    void velmoraSuiteInitMain()                                                              \
    {                                                                                        \
        QTest::Internal::callInitMain<TestObject>();                                         \
    }                                                                                        \
    int velmoraSuiteRun(int argc, char** argv)                                               \
    {                                                                                        \
        TestObject tc;                                                                       \
        QTEST_SET_MAIN_SOURCE_PATH                                                           \
        return QTest::qExec(&tc, argc, argv);                                                \
    }                                                                                        \
    const ::velmora::test::SuiteRegistration velmoraSuiteRegistration(                       \
        __FILE__, application, velmoraSuiteInitMain, velmoraSuiteRun);                       \
    }

// A suite of widgets (a QApplication), of plain objects (a
// QCoreApplication), or of neither.
#define VELMORA_TEST_SUITE(TestObject) \
    VELMORA_TEST_SUITE_WITH(TestObject, ::velmora::test::SuiteApplication::Widgets)
#define VELMORA_TEST_SUITE_GUILESS(TestObject) \
    VELMORA_TEST_SUITE_WITH(TestObject, ::velmora::test::SuiteApplication::Core)
#define VELMORA_TEST_SUITE_APPLESS(TestObject) \
    VELMORA_TEST_SUITE_WITH(TestObject, ::velmora::test::SuiteApplication::None)
