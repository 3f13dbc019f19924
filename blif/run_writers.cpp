// The writers of the requested targets, in their fixed order.
#include "blif/run_writers.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <iostream>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "automaton/b_automaton.h"
#include "bdd/bddpp_literals.h"
#include "blif/blif_parser.h"
#include "blif/targets.h"

namespace {

void report(const char* what, const std::string& file)
{
    std::cerr << "ERROR in run_writers(): cannot " << what << " file `" << file << "'" << std::endl;
}

// The temporary files written and not renamed yet, the files of one target: every end of the
// process removes them, an exit, a failed allocation, or a signal that ends it (an interrupt, a
// hang-up, a termination). Kept as plain names, which a signal handler can read.
char* pending[2] = {nullptr, nullptr};

void remove_and_raise(int signal_number)
{
    blif_remove_pending_files();
    std::signal(signal_number, SIG_DFL);
    std::raise(signal_number);
}

void add_pending(const std::string& name)
{
    static bool handlers = false;
    if (!handlers) {
        handlers = true;
        std::atexit(blif_remove_pending_files);
        for (int signal_number : {SIGINT, SIGTERM, SIGHUP}) {
            // a signal the caller ignores stays ignored
            struct sigaction old;
            if (sigaction(signal_number, nullptr, &old) == 0 && old.sa_handler == SIG_DFL)
                std::signal(signal_number, remove_and_raise);
        }
    }
    for (char*& slot : pending)
        if (slot == nullptr) {
            slot = strdup(name.c_str());
            return;
        }
}

void remove_pending(const std::string& name)
{
    for (char*& slot : pending)
        if (slot != nullptr && name == slot) {
            char* old = slot;
            slot = nullptr;
            std::free(old);
        }
}

// The stream buffer of one output file: the text goes into a large buffer of our own, copied
// in without the checks of a file buffer, and out to the file in big chunks when it is full
// and at the end. The flush at every line end is ignored: it would cost one system call per line.
// A file that is not there yet, or a plain file, is written under a temporary name beside it and
// takes its name only when the whole target is written (commit): a target whose writing fails
// leaves no new file and the old one as it was. Anything else (a link, a device) is written in
// place.
class output_file : public std::streambuf {
public:
    explicit output_file(const std::string& name) : name_(name), file_(open()), stream_(this), buffer_(new char[buffer_size])
    {
        if (file_ == nullptr) {
            report("create", name);
            return;
        }
        // the chunks are already large: the C library's own buffer would only copy them again
        std::setvbuf(file_, nullptr, _IONBF, 0);
        reset();
    }
    ~output_file() override
    {
        if (file_ != nullptr) std::fclose(file_);
        discard();
    }
    output_file(const output_file&) = delete;
    output_file& operator=(const output_file&) = delete;
    bool ok() const { return file_ != nullptr; }
    std::ostream& stream() { return stream_; }
    // Writes what is left; false when a write failed (with the report) or when the writer
    // refused the target (it reported it).
    bool finish()
    {
        // a writer that refuses its target fails the stream (the fail bit alone) and has said why
        const bool refused = stream_.rdstate() == std::ios::failbit;
        bool written = !stream_.fail() && empty_buffer();
        if (std::fclose(file_) != 0) written = false;
        file_ = nullptr;
        if (!written && !refused) report("write", name_);
        return written;
    }
    // Gives the finished file its name; false, with the report, when it cannot be renamed.
    bool commit()
    {
        if (temporary_.empty()) return true;
        if (std::rename(temporary_.c_str(), name_.c_str()) != 0) {
            report("write", name_);
            discard();
            return false;
        }
        remove_pending(temporary_);
        temporary_.clear();
        return true;
    }

protected:
    int sync() override { return 0; }
    int_type overflow(int_type ch) override
    {
        if (!empty_buffer()) return traits_type::eof();
        if (!traits_type::eq_int_type(ch, traits_type::eof())) {
            *pptr() = traits_type::to_char_type(ch);
            pbump(1);
        }
        return traits_type::not_eof(ch);
    }
    std::streamsize xsputn(const char* s, std::streamsize n) override
    {
        if (n >= std::streamsize(direct_size)) {
            // the writers hand over their text in large pieces: a piece that large goes out at
            // once after the buffer, without a copy in it
            if (!empty_buffer()) return 0;
            return std::streamsize(std::fwrite(s, 1, std::size_t(n), file_));
        }
        if (n <= epptr() - pptr()) {
            std::memcpy(pptr(), s, std::size_t(n));
            pbump(int(n));
            return n;
        }
        if (!empty_buffer()) return 0;
        std::memcpy(pptr(), s, std::size_t(n));
        pbump(int(n));
        return n;
    }

private:
    // The file to write: a new temporary one, or the file itself; null when neither can be had.
    std::FILE* open()
    {
        struct stat old;
        const bool exists = lstat(name_.c_str(), &old) == 0;
        if (exists && !S_ISREG(old.st_mode)) return std::fopen(name_.c_str(), "wb");
        if (exists && access(name_.c_str(), W_OK) != 0) return nullptr; // as an open would say
        std::string pattern = name_ + ".XXXXXX";
        const int fd = mkstemp(&pattern[0]);
        if (fd < 0) {
            // a folder where nothing can be created: the file is written in place
            return exists ? std::fopen(name_.c_str(), "wb") : nullptr;
        }
        temporary_ = pattern;
        add_pending(temporary_);
        mode_t mode;
        if (exists) {
            mode = old.st_mode & 07777;
        } else {
            const mode_t mask = umask(0);
            umask(mask);
            mode = 0666 & ~mask;
        }
        fchmod(fd, mode); // on a failure the file keeps the owner-only mode of a temporary file
        std::FILE* file = fdopen(fd, "wb");
        if (file == nullptr) {
            close(fd);
            discard();
        }
        return file;
    }

    // Removes the temporary file when it was not renamed.
    void discard()
    {
        if (temporary_.empty()) return;
        unlink(temporary_.c_str());
        remove_pending(temporary_);
        temporary_.clear();
    }

    // Writes the buffer's text to the file; false when the write failed.
    bool empty_buffer()
    {
        std::size_t used = std::size_t(pptr() - pbase());
        if (used == 0) return true;
        bool written = std::fwrite(pbase(), 1, used, file_) == used;
        reset();
        return written;
    }

    void reset() { setp(buffer_.get(), buffer_.get() + buffer_size); }

    std::string name_;      // the file's name, for the reports
    std::string temporary_; // the temporary file written instead, until commit; empty: none
    std::FILE* file_;       // the file, null when it could not be created
    std::ostream stream_;   // the stream handed to the writer
    // the text not written yet; its room is not cleared first, as only what is written is read
    static constexpr std::size_t buffer_size = std::size_t(1) << 20;
    static constexpr std::size_t direct_size = std::size_t(1) << 15; // pieces written without the buffer
    std::unique_ptr<char[]> buffer_;
};

// Writes one target; false when one of its files could not be created or written.
bool run_target(b_automaton& a, const target& t, const run_settings& s)
{
    int level = t.fixed_level >= 0 ? t.fixed_level : s.level;
    const std::string name = module_name(s.base);
    output_file first(s.base + t.suffix);
    if (!first.ok()) return false;
    if (t.suffix2 == nullptr) {
        t.write(a, first.stream(), level, name);
        return first.finish() && first.commit();
    }
    // the two files of a pair are renamed only when both were written
    output_file second(s.base + t.suffix2);
    if (!second.ok()) return false;
    t.write2(a, first.stream(), second.stream(), level, name);
    bool ok = first.finish();
    if (!second.finish() || !ok) return false;
    ok = first.commit();
    return second.commit() && ok;
}

} // namespace

void blif_remove_pending_files()
{
    // no allocation: this also runs when the memory ran out
    for (const char* f : pending)
        if (f != nullptr) unlink(f);
}

// Without its directory part, which would make every identifier built from it invalid ("node
// sub/e2e", "#include "sub/e2e_sc.h"" beside the file it is in).
std::string module_name(const std::string& base)
{
    std::string::size_type slash = base.find_last_of('/');
    return slash == std::string::npos ? base : base.substr(slash + 1);
}

bool module_name_usable(const std::string& base)
{
    const std::string name = module_name(base);
    auto letter = [](char ch) { return (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z') || ch == '_'; };
    if (name.empty() || !letter(name[0])) return false;
    for (char ch : name)
        if (!letter(ch) && !(ch >= '0' && ch <= '9')) return false;
    return true;
}

int run_writers(b_automaton* automaton, const run_settings& settings)
{
    if (automaton == nullptr) return 1;
    if (settings.awaited) automaton->export_awaited_inputs();
    // a combinational cycle is reported; the targets are still written
    int status = blif_report_cycles(automaton, automaton->sort());
    // the sum-of-products targets print the same covers: each is computed once for the run
    bddpp_manager* m = automaton->wood != nullptr ? automaton->wood->manager : nullptr;
    cover_memo_scope covers(m);
    for (std::size_t k = 0; k < TARGET_COUNT; ++k)
        if (settings.*(TARGETS[k].flag) && !run_target(*automaton, TARGETS[k], settings)) status = 1;
    return status;
}
