// Runs the real lumora-model-pack program and unpacks what it wrote.
#include "lumora/testing/temp_dir.h"

#include <tqlu/security/archive_password.h>
#include <tqlu/security/model_archive.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <random>
#include <spawn.h>
#include <sys/wait.h>
#include <vector>

namespace {

using tqlu::security::decryptFiles;
using tqlu::security::kArchivePasswordEnv;
using tqlu::security::setArchivePassword;
using Entries = std::map<std::string, std::string>;

// Distinctive enough that finding it in the tool's output can only mean that the password leaked
// there.
const std::string kPassword = "tool-secret-6d1f";

// exitCode stays -1 when the program could not be started or was ended by a signal. Real exit
// codes run from 0 to 255, so -1 matches no expectation.
struct ToolRun {
    int exitCode = -1;
    std::string out;
    std::string err;
};

std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The stream is a temporary, closed at the end of the statement, so the bytes are in the file
// before the tool is started on it.
void writeFile(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

class ModelPackTool : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = std::make_unique<lumora::test::TempDir>();
        ::unsetenv(kArchivePasswordEnv);
        // Password and variable both belong to the whole process and outlast a single test, so
        // they are reset before and after each one. Otherwise a password left over could open an
        // archive that a test expects to stay closed.
        setArchivePassword("");
    }
    void TearDown() override {
        dir_.reset();
        ::unsetenv(kArchivePasswordEnv);
        setArchivePassword("");
    }

    std::string path(const std::string& name) const { return dir_->file(name); }

    // Runs the tool with exactly the given environment, capturing both output streams.
    ToolRun run(const std::vector<std::string>& args, const std::vector<std::string>& environment = {}) {
        // posix_spawn wants pointers to writable characters, so the arguments are copied into
        // strings that live until the child has started.
        std::vector<std::string> argvStrings{LUMORA_MODEL_PACK_PATH};
        argvStrings.insert(argvStrings.end(), args.begin(), args.end());
        std::vector<char*> argv;
        // The pointers are taken only once the vector is complete. Growing it afterwards could
        // move the strings and leave the pointers dangling.
        for (std::string& a : argvStrings)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        std::vector<std::string> envStrings = environment;
        std::vector<char*> envp;
        for (std::string& e : envStrings)
            envp.push_back(e.data());
        // With no environment given, the array holds just this null and the tool starts without
        // variables, not with those of the test process.
        envp.push_back(nullptr);

        const std::string outPath = path("stdout.txt");
        const std::string errPath = path("stderr.txt");
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        // A test may call run several times with the same two files. O_TRUNC keeps the tail of a
        // longer earlier message out of a shorter later one.
        posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        pid_t pid = 0;
        // posix_spawn returns the error number itself and does not search PATH, so argv[0] has to
        // be a full or relative path to the program.
        const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
        posix_spawn_file_actions_destroy(&actions);
        ToolRun result;
        if (spawned != 0) {
            ADD_FAILURE() << "cannot start " << argv[0];
            return result;
        }
        // The child has to end before its output files are read, or the texts could be incomplete.
        // Waiting also collects the process entry.
        int status = 0;
        ::waitpid(pid, &status, 0);
        result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        result.out = readFile(outPath);
        result.err = readFile(errPath);
        return result;
    }

    // Writes the two input files and returns what the archive should contain. The keys are names
    // inside the archive and differ from those on disk: model.onnx is to be stored as
    // TQFaceDet.onnx, which shows that the tool uses the name it was given.
    Entries writeInputs() {
        // The fixed seed gives the same 2 MiB (2097152 bytes) in each run, so a failure can be
        // repeated.
        std::mt19937 generator(11);
        std::string model(2 * 1024 * 1024, '\0');
        for (char& c : model)
            c = static_cast<char>(generator() & 0xff);
        // Guarantees a zero byte near the start: code that took the content for a C string would
        // cut it to at most 10 bytes.
        model[10] = '\0';
        const Entries entries{{"TQFaceDet.onnx", model}, {"md5", "5d41402abc4b2a76b9719d911017c592"}};
        writeFile(*dir_ / "model.onnx", entries.at("TQFaceDet.onnx"));
        writeFile(*dir_ / "md5.txt", entries.at("md5"));
        return entries;
    }

    // NAME=FILE arguments for the files of writeInputs, which has to run first. Names and files
    // must stay in step with the entries there.
    std::vector<std::string> inputArgs() const {
        return {"TQFaceDet.onnx=" + path("model.onnx"), "md5=" + path("md5.txt")};
    }

    std::unique_ptr<lumora::test::TempDir> dir_;
};

TEST_F(ModelPackTool, EncryptsWithThePasswordOfTheNamedVariable) {
    const Entries expected = writeInputs();
    std::vector<std::string> args{"--out", path("m.edat"), "--password-env", "PACK_PW"};
    for (const std::string& a : inputArgs())
        args.push_back(a);
    const ToolRun result = run(args, {"PACK_PW=" + kPassword});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    // Both streams are searched at once; the password must not show up even in a successful run.
    EXPECT_EQ((result.out + result.err).find(kPassword), std::string::npos);

    Entries entries;
    // This attempt has to come before setArchivePassword: only its failure without a password
    // shows that the content was really encrypted.
    EXPECT_FALSE(decryptFiles(path("m.edat"), entries)) << "the archive was not encrypted";
    setArchivePassword(kPassword);
    std::string error;
    ASSERT_TRUE(decryptFiles(path("m.edat"), entries, &error)) << error;
    // Comparing the whole maps covers names and bytes, and also catches missing or additional
    // entries.
    EXPECT_EQ(entries, expected);
}

TEST_F(ModelPackTool, DefaultPasswordIsTheArchivePasswordVariable) {
    const Entries expected = writeInputs();
    std::vector<std::string> args{"--out", path("m.edat")};
    for (const std::string& a : inputArgs())
        args.push_back(a);
    // The variable is set for the child only. This process still has no password, so the first
    // decryption below must fail.
    ASSERT_EQ(run(args, {std::string(kArchivePasswordEnv) + "=" + kPassword}).exitCode, 0);

    Entries entries;
    EXPECT_FALSE(decryptFiles(path("m.edat"), entries));
    ::setenv(kArchivePasswordEnv, kPassword.c_str(), 1);
    // No setArchivePassword here: the reading side has to find the password in the variable as
    // well, even one set after a failed attempt.
    ASSERT_TRUE(decryptFiles(path("m.edat"), entries));
    EXPECT_EQ(entries, expected);
}

TEST_F(ModelPackTool, PlainArchiveNeedsNoPassword) {
    const Entries expected = writeInputs();
    std::vector<std::string> args{"--no-encryption", "--out", path("m.edat")};
    for (const std::string& a : inputArgs())
        args.push_back(a);
    // Run with an empty environment, so the tool cannot pick up a password from anywhere and has
    // to succeed without one.
    ASSERT_EQ(run(args).exitCode, 0);

    Entries entries;
    ASSERT_TRUE(decryptFiles(path("m.edat"), entries));
    EXPECT_EQ(entries, expected);
}

TEST_F(ModelPackTool, RefusedInvocationsWriteNoArchive) {
    writeInputs();
    const std::string model = path("model.onnx");
    const std::string out = path("m.edat");
    const std::vector<std::string> env{"PACK_PW=" + kPassword};
    struct Case {
        const char* what;
        std::vector<std::string> args;
        int exitCode;
    };
    // Code 2 stands for a command line that is wrong in itself, code 1 for one that is well formed
    // but cannot be carried out. So an argument without an equals sign gives 2, while an empty
    // name before the sign gives 1. Each case has a single defect, so that its refusal has one
    // possible cause.
    const std::vector<Case> cases = {
        {"no --out", {"--password-env", "PACK_PW", "a.onnx=" + model}, 2},
        {"parent name", {"--out", out, "--password-env", "PACK_PW", "../a.onnx=" + model}, 1},
        {"slash name", {"--out", out, "--password-env", "PACK_PW", "x/a.onnx=" + model}, 1},
        {"backslash name", {"--out", out, "--no-encryption", "x\\a.onnx=" + model}, 1},
        {"empty name", {"--out", out, "--password-env", "PACK_PW", "=" + model}, 1},
        {"no equals sign", {"--out", out, "--password-env", "PACK_PW", model}, 2},
        {"missing file", {"--out", out, "--password-env", "PACK_PW", "a.onnx=" + path("absent")}, 1},
        {"same name twice", {"--out", out, "--password-env", "PACK_PW", "a=" + model, "a=" + model}, 2},
        {"both password options", {"--out", out, "--password-env", "PACK_PW", "--no-encryption", "a=" + model}, 2},
        {"variable unset", {"--out", out, "--password-env", "PACK_PW_UNSET", "a.onnx=" + model}, 1},
        {"default variable unset", {"--out", out, "a.onnx=" + model}, 1},
        {"unknown option", {"--out", out, "--compress", "a.onnx=" + model}, 2},
        {"no entries", {"--out", out, "--password-env", "PACK_PW"}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ToolRun result = run(c.args, env);
        EXPECT_EQ(result.exitCode, c.exitCode) << result.err;
        EXPECT_FALSE(result.err.empty());
        EXPECT_EQ((result.out + result.err).find(kPassword), std::string::npos) << result.err;
        // The cases share one output path. An archive left behind by one case makes the later ones
        // that run this check fail too, so the first trace reported is the one to look at.
        EXPECT_FALSE(std::filesystem::exists(out));
    }
}

} // namespace
