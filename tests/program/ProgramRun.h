// Runs the real mirrowend binary in a temporary directory of its own and collects what it left:
// exit code, standard output (the trace) and standard error.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

struct ProgramResult {
    int exitCode = -1;
    std::string out;
    std::string err;

    std::vector<std::string> lines() const
    {
        std::vector<std::string> v;
        std::istringstream in(out);
        for (std::string l; std::getline(in, l);)
            v.push_back(l);
        return v;
    }
    // The trace lines that end with `text` after their time stamp.
    std::vector<std::string> linesWith(const std::string& text) const
    {
        std::vector<std::string> v;
        for (const auto& l : lines())
            if (l.size() > text.size() && l.compare(l.size() - text.size(), text.size(), text) == 0)
                v.push_back(l);
        return v;
    }
};

class ProgramRun : public ::testing::Test {
  protected:
    void SetUp() override
    {
        // A parameterised test's name holds a '/', which must not make a nested directory.
        std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::replace(name.begin(), name.end(), '/', '-');
        dir_ = std::filesystem::temp_directory_path() /
               ("mirrowend-program-" + std::to_string(::getpid()) + "-" + name);
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    // The game by default; the engine's own program tests run the engine demo instead.
    std::string executable_ = MIRROWEND_EXE;

    std::string path(const std::string& name) const { return (dir_ / name).string(); }

    void write(const std::string& name, const std::string& text) const { std::ofstream(dir_ / name) << text; }

    // mirrowend with `args` (shell words), standard input from `stdinText`; settings stay inside
    // the test's directory unless the arguments name another.
    ProgramResult run(const std::string& args, const std::string& stdinText = "") const
    {
        write("stdin.txt", stdinText);
        std::string cmd = executable_ + " " + args;
        if (args.find("--data-dir") == std::string::npos && args.find("--help") == std::string::npos &&
            args.find("--version") == std::string::npos)
            cmd += " --data-dir " + path("data");
        cmd += " <" + path("stdin.txt") + " 2>" + path("stderr.txt");
        ProgramResult r;
        FILE* p = ::popen(cmd.c_str(), "r");
        if (!p) return r;
        std::array<char, 4096> buf;
        size_t n;
        while ((n = std::fread(buf.data(), 1, buf.size(), p)) > 0)
            r.out.append(buf.data(), n);
        int status = ::pclose(p);
        r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        std::ifstream err(dir_ / "stderr.txt");
        std::stringstream ss;
        ss << err.rdbuf();
        r.err = ss.str();
        return r;
    }

    // A headless traced run of the script.
    ProgramResult play(const std::string& script, const std::string& extraArgs = "") const
    {
        write("script.txt", script);
        return run("--headless --trace --script " + path("script.txt") + " " + extraArgs);
    }

    std::filesystem::path dir_;
};
