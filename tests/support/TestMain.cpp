/*
 * Runs one test suite, chosen by name, out of those that registered themselves while static
 * objects were built. Each SuiteRegistration puts an entry into one map, keyed by the stem of its
 * source file. runNamedSuite looks up argv[1] and rebuilds the arguments so the suite name stands
 * first. It then calls the suite's initMain before creating the application object the suite asked
 * for, and finally runs the suite.
 */
#include "support/TestMain.h"

#include <QApplication>
#include <QFileInfo>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace velmora::test {

namespace {

struct Suite {
    SuiteApplication application;
    SuiteRegistration::InitMain initMain;
    SuiteRegistration::Run run;
};

// A function-local static is built on first use, so registrations from other files' static
// initializers find the map ready whatever order those run in.
std::map<std::string, Suite>& suites()
{
    static std::map<std::string, Suite> all;
    return all;
}

// "tests/store/tst_tables.cpp" -> "tst_tables"
std::string suiteName(const char* file)
{
    std::string name(file);
    if (const auto slash = name.find_last_of("/\\"); slash != std::string::npos)
        name.erase(0, slash + 1);
    // Cut at the first dot, so "tst_a.b.cpp" gives "tst_a".
    if (const auto dot = name.find('.'); dot != std::string::npos)
        name.erase(dot);
    return name;
}

void listSuites(std::FILE* to)
{
    for (const auto& [name, suite] : suites())
        std::fprintf(to, "%s\n", name.c_str());
}

}  // namespace

SuiteRegistration::SuiteRegistration(const char* file, SuiteApplication application, InitMain initMain,
                                     Run run)
{
    const std::string name = suiteName(file);
    // A duplicate name aborts during static initialization, before main runs.
    if (!suites().emplace(name, Suite{application, initMain, run}).second) {
        std::fprintf(stderr, "two suites are named %s\n", name.c_str());
        std::abort();
    }
}

int runNamedSuite(int argc, char** argv)
{
    // With no suite named, the usage goes to stderr and the exit code is 2; "--suites" lists the
    // suites to stdout and exits with 0.
    if (argc < 2 || std::strcmp(argv[1], "--suites") == 0) {
        std::fprintf(argc < 2 ? stderr : stdout, "%s", argc < 2 ? "usage: SUITE [test options]\nsuites:\n" : "");
        listSuites(argc < 2 ? stderr : stdout);
        return argc < 2 ? 2 : 0;
    }
    const auto found = suites().find(argv[1]);
    if (found == suites().end()) {
        std::fprintf(stderr, "no suite named %s; suites:\n", argv[1]);
        listSuites(stderr);
        return 2;
    }
    const Suite& suite = found->second;
    // The suite sees its own name where the program's would be, and its
    // options after it, as if it were a program of its own.
    std::vector<char*> args{argv[1]};
    for (int i = 2; i < argc; ++i)
        args.push_back(argv[i]);
    args.push_back(nullptr);
    // The trailing null is not counted: "store_tests tst_tables -v2" gives {tst_tables, -v2,
    // null}, so count is 2.
    int count = int(args.size()) - 1;
    suite.initMain();
    // For SuiteApplication::None no application object is made; any that is made lives until run
    // returns.
    std::unique_ptr<QCoreApplication> app;
    if (suite.application == SuiteApplication::Widgets)
        app = std::make_unique<QApplication>(count, args.data());
    else if (suite.application == SuiteApplication::Core)
        app = std::make_unique<QCoreApplication>(count, args.data());
    if (app)
        app->setAttribute(Qt::AA_Use96Dpi, true);
    return suite.run(count, args.data());
}

}  // namespace velmora::test
