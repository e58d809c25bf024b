// Times the summary of a saved list (what the dialog and clientlist --summary show), which
// must stay well under a second for 50,000 workstations:
//   clientlist-bench-summary CLIENT.LIST   prints "WORKSTATIONS MILLISECONDS"
#include "ListSummary.h"

#include <chrono>
#include <cstdio>
#include <exception>

int main(int argc, char* argv[]) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: clientlist-bench-summary CLIENT.LIST\n");
        return 2;
    }
    try {
        const auto start = std::chrono::steady_clock::now();
        const clientlist::ListSummary summary = clientlist::SummarizeClientListFile(argv[1]);
        const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
        std::printf("%zu %.0f\n", summary.workstations, took.count());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "clientlist-bench-summary: %s\n", e.what());
        return 1;
    }
    return 0;
}
