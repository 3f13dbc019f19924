// The SystemC writer: the module header and the source of its process.
#include <gtest/gtest.h>

#include "tests/support/b_automaton_targets_fixture.h"

namespace {

// Signals named like macros and a name of the library's headers (INT_MAX, RAND_MAX, EXIT_SUCCESS,
// CHAR_BIT, BUFSIZ, SC_API), and one, y0, that is none: SC_API is a register fed by BUFSIZ.
test_circuit circuit_library_names()
{
    // The last field holds the covers, each a name list whose last name is the signal defined,
    // with its rows. Here EXIT_SUCCESS is INT_MAX AND SC_API, BUFSIZ is RAND_MAX OR EXIT_SUCCESS
    // (rows "1- 1" and "-1 1"), y0 is NOT BUFSIZ, and CHAR_BIT copies y0. The expected source
    // writes these equations with "_" on every name except y0.
    return {{"SC_API"},
            {"BUFSIZ"},
            {"INT_MAX", "RAND_MAX"},
            {"CHAR_BIT", "EXIT_SUCCESS"},
            {"y0"},
            {0},
            {{{"INT_MAX", "SC_API", "EXIT_SUCCESS"}, {"11 1"}},
             {{"RAND_MAX", "EXIT_SUCCESS", "BUFSIZ"}, {"1- 1", "-1 1"}},
             {{"BUFSIZ", "y0"}, {"0 1"}},
             {{"y0", "CHAR_BIT"}, {"1 1"}}}};
}

// Each case gives a label, a circuit builder, the module name, then the expected source and the
// expected header. The source's clocked branch declares each output as a local that hides its
// port, computes the locals in cover order, then writes the ports through this-> and only
// afterwards loads each register from its next-state signal, so the equations read the register's
// old value. The reset branch clears outputs before registers.
const two_file_case SYSTEMC_CASES[] = {
    {"assignments, plain members, outputs computed into locals", circuit_a, "ca", R"(#include <systemc.h>
#include "ca_sc.h"

// Processes
void ca::ca_thread()
{
  // state and output computation
  if (reset == !false){
    y = false;

    q = false;
  }
  else if ( clk.event()){ 
    bool y;
 //internal definitions
    t = q && a;
    y = b || ! b && t;
    d = a && ! y || ! a && y;

    this->y = y;
    q = d;
  }
};
)",
     R"(#ifndef ca_H
#define ca_H

#include <systemc.h>

SC_MODULE(ca)
{
    // Port Declaration
    sc_in<bool> a;
    sc_in<bool> b;
    sc_in<bool> reset;
    sc_in<bool> clk;
    sc_out<bool> y;

   // Data Members
    sc_signal<bool> q;
    bool d;
    bool t;

    // Constructor
    SC_CTOR(ca)
    {
      SC_METHOD(ca_thread);
      sensitive(a);
      sensitive(b);
      sensitive(reset);
      sensitive << clk.pos();
    }

    // Processes
    void ca_thread();
};

#endif
)"},
    {"register that is an output: its state in a member of its own", circuit_b, "cb", R"(#include <systemc.h>
#include "cb_sc.h"

// Processes
void cb::cb_thread()
{
  // state and output computation
  if (reset == !false){
    q = false;
    y = false;

    q_state = false;
  }
  else if ( clk.event()){ 
    bool y;
    bool q = q_state;
 //internal definitions
    t = q && a;
    y = b || ! b && t;
    d = a && ! y || ! a && y;

    this->q = q;
    this->y = y;
    q_state = d;
  }
};
)",
     R"(#ifndef cb_H
#define cb_H

#include <systemc.h>

SC_MODULE(cb)
{
    // Port Declaration
    sc_in<bool> a;
    sc_in<bool> b;
    sc_in<bool> reset;
    sc_in<bool> clk;
    sc_out<bool> q;
    sc_out<bool> y;

   // Data Members
    sc_signal<bool> q_state;
    bool d;
    bool t;

    // Constructor
    SC_CTOR(cb)
    {
      SC_METHOD(cb_thread);
      sensitive(a);
      sensitive(b);
      sensitive(reset);
      sensitive << clk.pos();
    }

    // Processes
    void cb_thread();
};

#endif
)"},
    {"names of the library's macros and headers take \"_\", other names stay", circuit_library_names, "sig",
     R"(#include <systemc.h>
#include "sig_sc.h"

// Processes
void sig::sig_thread()
{
  // state and output computation
  if (reset == !false){
    CHAR_BIT_ = false;
    EXIT_SUCCESS_ = false;

    SC_API_ = false;
  }
  else if ( clk.event()){ 
    bool CHAR_BIT_, EXIT_SUCCESS_;
 //internal definitions
    EXIT_SUCCESS_ = SC_API_ && INT_MAX_;
    BUFSIZ_ = RAND_MAX_ || ! RAND_MAX_ && EXIT_SUCCESS_;
    y0 = ! BUFSIZ_;
    CHAR_BIT_ = y0;

    this->CHAR_BIT_ = CHAR_BIT_;
    this->EXIT_SUCCESS_ = EXIT_SUCCESS_;
    SC_API_ = BUFSIZ_;
  }
};
)",
     R"(#ifndef sig_H
#define sig_H

#include <systemc.h>

SC_MODULE(sig)
{
    // Port Declaration
    sc_in<bool> INT_MAX_;
    sc_in<bool> RAND_MAX_;
    sc_in<bool> reset;
    sc_in<bool> clk;
    sc_out<bool> CHAR_BIT_;
    sc_out<bool> EXIT_SUCCESS_;

   // Data Members
    sc_signal<bool> SC_API_;
    bool BUFSIZ_;
    bool y0;

    // Constructor
    SC_CTOR(sig)
    {
      SC_METHOD(sig_thread);
      sensitive(INT_MAX_);
      sensitive(RAND_MAX_);
      sensitive(reset);
      sensitive << clk.pos();
    }

    // Processes
    void sig_thread();
};

#endif
)"},
    {"no signal and no equation", circuit_empty, "e0", R"(#include <systemc.h>
#include "e0_sc.h"

// Processes
void e0::e0_thread()
{
  // state and output computation
  if (reset == !false){

  }
  else if ( clk.event()){ 
  }
};
)",
     R"(#ifndef e0_H
#define e0_H

#include <systemc.h>

SC_MODULE(e0)
{
    // Port Declaration
    sc_in<bool> reset;
    sc_in<bool> clk;

   // Data Members

    // Constructor
    SC_CTOR(e0)
    {
      SC_METHOD(e0_thread);
      sensitive(reset);
      sensitive << clk.pos();
    }

    // Processes
    void e0_thread();
};

#endif
)"},
};

// Compares both texts of every case in SYSTEMC_CASES against what SYSTEMC_put writes, through the
// fixture's check_two_file_cases.
TEST(BAutomatonSystemcPut, GoldenTexts)
{
    check_two_file_cases(SYSTEMC_CASES, &b_automaton::SYSTEMC_put);
}

// Overlapping names: a next-state signal that is an input or a register gets no member; a
// register with initial value 1 resets to !false.
TEST(BAutomatonSystemcPut, MembersDeclaredOnce)
{
    // Run level 0; written_pair fills the source and header strings for module cv.
    std::string source, header;
    written_pair(circuit_v(), &b_automaton::SYSTEMC_put, "cv", 0, source, header);
    // Registers r and s become sc_signal members and the locals k and z become plain bools, each
    // declared once and in this order, although some names also appear as next-state signals.
    EXPECT_NE(header.find("   // Data Members\n    sc_signal<bool> r;\n    sc_signal<bool> s;\n    bool k;\n    bool z;\n\n"),
              std::string::npos);
    // The registers load only after the output port is written. r takes the input a directly and s
    // takes r, so s gets r's value from before this edge.
    EXPECT_NE(source.find("    this->y = y;\n    r = a;\n    s = r;\n  }\n"), std::string::npos);
    // circuit_delay has a register with initial value 1. Its state member is r_state, so the reset
    // branch must write !false rather than false.
    written_pair(circuit_delay(), &b_automaton::SYSTEMC_put, "cd", 0, source, header);
    EXPECT_NE(source.find("    r_state = !false;\n"), std::string::npos);
}

// A signal named like a port of the frame or a keyword gets "_" appended, everywhere.
TEST(BAutomatonSystemcPut, ReservedNames)
{
    // Every name clashes with the frame: reset and clk are its own ports, int is a keyword and
    // sensitive is the constructor's call. The covers make sensitive = reset AND int, and clk =
    // sensitive.
    test_circuit c = {{}, {}, {"reset", "int"}, {"clk"}, {"sensitive"}, {},
                      {{{"reset", "int", "sensitive"}, {"11 1"}}, {{"sensitive", "clk"}, {"1 1"}}}};
    std::string source, header;
    written_pair(c, &b_automaton::SYSTEMC_put, "rn", 0, source, header);
    // The frame keeps its own reset port and sensitive() call, while the user's input is
    // registered through sensitive(reset_). The "_" must therefore reach the constructor too, not
    // just the declarations.
    for (const char* line : {"    sc_in<bool> int_;\n", "    sc_in<bool> reset_;\n", "    sc_out<bool> clk_;\n",
                             "    bool sensitive_;\n", "      sensitive(reset_);\n"})
        EXPECT_NE(header.find(line), std::string::npos) << line;
    // Equations and port writes use the suffixed names, so no statement reads the frame's reset or
    // clk by mistake.
    for (const char* line : {"    sensitive_ = int_ && reset_;\n", "    clk_ = sensitive_;\n", "    this->clk_ = clk_;\n"})
        EXPECT_NE(source.find(line), std::string::npos) << line;
}

// A module named like a keyword takes "_" as the signals do; the header keeps the file's name.
TEST(BAutomatonSystemcPut, ReservedModuleName)
{
    // "class" is a C++ keyword, so every identifier built from it gains the suffix. The header
    // guard and the included file name are built from the name as given.
    std::string source, header;
    written_pair(circuit_comb(), &b_automaton::SYSTEMC_put, "class", 0, source, header);
    // The process name is the module name plus "_thread", so the renamed module yields
    // class__thread with two underscores.
    for (const char* line : {"#ifndef class_H\n#define class_H\n", "SC_MODULE(class_)\n", "    SC_CTOR(class_)\n",
                             "      SC_METHOD(class__thread);\n", "    void class__thread();\n"})
        EXPECT_NE(header.find(line), std::string::npos) << line;
    for (const char* line : {"#include \"class_sc.h\"\n", "void class_::class__thread()\n"})
        EXPECT_NE(source.find(line), std::string::npos) << line;
}

// A module named like a name of the library, or whose process would be (_thread is __thread, a
// keyword of g++), takes "_"; a header guard that is a macro of the library (SC_MODULE_H guards
// one of its headers, SYSTEMC_H systemc.h) takes "_" too. Other names stay.
TEST(BAutomatonSystemcPut, LibraryModuleNames)
{
    // Each case gives the name passed to the writer, the module identifier it must become, and the
    // header guard it must become.
    const struct {
        const char* name;   // the name given to the writer
        const char* module; // the module's name
        const char* guard;  // the header's guard
    } cases[] = {
        {"sc_module", "sc_module_", "sc_module_H"}, {"SC_MODULE", "SC_MODULE_", "SC_MODULE_H_"},
        {"sc_time", "sc_time_", "sc_time_H"},       {"sc_bit", "sc_bit_", "sc_bit_H"},
        {"_", "__", "__H"},                         {"SYSTEMC", "SYSTEMC", "SYSTEMC_H_"},
        {"FILE", "FILE_", "FILE_H"},                {"printf", "printf", "printf_H"},
    };
    // For each name, write the comb circuit and look for the guard, module, constructor and
    // process lines built from the expected spellings.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string source, header;
        written_pair(circuit_comb(), &b_automaton::SYSTEMC_put, c.name, 0, source, header);
        // These are copied into std::string so that the line texts below can be built with +.
        const std::string module = c.module, guard = c.guard;
        // The guard is the expected guard plus "_H". For example, "_" gives module "__" and guard
        // "__H", and "SYSTEMC" keeps its module name but its guard becomes SYSTEMC_H_.
        for (const std::string& line : {"#ifndef " + guard + "\n#define " + guard + "\n", "SC_MODULE(" + module + ")\n",
                                        "    SC_CTOR(" + module + ")\n", "      SC_METHOD(" + module + "_thread);\n"})
            EXPECT_NE(header.find(line), std::string::npos) << line;
        // The include line uses c.name unchanged, because the header file keeps the given name
        // even when the module is renamed.
        for (const std::string& line : {"#include \"" + std::string(c.name) + "_sc.h\"\n",
                                        "void " + module + "::" + module + "_thread()\n"})
            EXPECT_NE(source.find(line), std::string::npos) << line;
    }
}

// '@' becomes "_at_", then "_" while the name is a signal's, everywhere.
TEST(BAutomatonSystemcPut, AtNames)
{
    // circuit_awkward comes from the fixture; only the renamed spellings are checked here.
    std::string source, header;
    written_pair(circuit_awkward(), &b_automaton::SYSTEMC_put, "w", 0, source, header);
    // No '@' may survive anywhere in either file, in declarations or in statements.
    EXPECT_EQ(header.find('@'), std::string::npos);
    EXPECT_EQ(source.find('@'), std::string::npos);
    // q_at__state shows that the "_state" suffix is added after the trailing "_" of the converted
    // name q_at_.
    for (const char* line : {"    sc_in<bool> a_at_b_;\n", "    sc_out<bool> a_at_b;\n", "    sc_out<bool> q_at_;\n",
                             "    sc_signal<bool> q_at__state;\n", "    bool n_at_;\n", "      sensitive(a_at_b_);\n"})
        EXPECT_NE(header.find(line), std::string::npos) << line;
    for (const char* line : {"    this->q_at_ = q_at_;\n", "    q_at__state = n_at_;\n"})
        EXPECT_NE(source.find(line), std::string::npos) << line;
}

// Names that the library's process macro uses, and object-like macros, are reserved as well.
TEST(BAutomatonSystemcPut, MacroNames)
{
    // The inputs are linux and EOF, the output is sensitive_pos, and the local is NULL. NULL =
    // linux AND EOF, and sensitive_pos = NOT NULL (row "0 1").
    test_circuit c = {{}, {}, {"linux", "EOF"}, {"sensitive_pos"}, {"NULL"}, {},
                      {{{"linux", "EOF", "NULL"}, {"11 1"}}, {{"NULL", "sensitive_pos"}, {"0 1"}}}};
    std::string source, header;
    written_pair(c, &b_automaton::SYSTEMC_put, "mn", 0, source, header);
    for (const char* line : {"    sc_in<bool> EOF_;\n", "    sc_in<bool> linux_;\n", "    sc_out<bool> sensitive_pos_;\n",
                             "    bool NULL_;\n"})
        EXPECT_NE(header.find(line), std::string::npos) << line;
    // The equation reads EOF_ before linux_ even though the cover lists linux first.
    EXPECT_NE(source.find("    NULL_ = EOF_ && linux_;\n"), std::string::npos);
}

} // namespace
