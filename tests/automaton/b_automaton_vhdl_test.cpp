// The VHDL writer: entity, architecture, clocked process and the equations over the node array.
#include <gtest/gtest.h>

#include "tests/support/b_automaton_writers_fixture.h"

namespace {

// Registers fed directly by inputs: q, also an output, by the input a; r by the local n, a copy
// of a. The input b is read by nothing.
test_circuit circuit_sampled()
{
    // The single cover defines n from a with b a don't-care (row "1- 1"), so n is a copy of a.
    // Both registers start at 0.
    return {{"q", "r"}, {"a", "n"}, {"a", "b"}, {"q", "r"}, {"n"}, {0, 0}, {{{"a", "b", "n"}, {"1- 1"}}}};
}

// Each case gives a label, a circuit builder, the entity name and the expected text at level 1.
// The reset is active low. On the rising clock edge the inputs are sampled into elements of the
// node array, and on the falling edge the outputs and registers take their new values. The
// "actualisation" equations run concurrently over the node array, whose size (for example, 13
// downto 0 for ca) follows the node count.
const writer_case VHDL_CASES[] = {
    {"register and output elements driven, signals by name", circuit_a, "ca", R"(-- VHDL generation from ca

LIBRARY ieee;
USE ieee.std_logic_1164.all;
entity ca is
  port(a, b,  reset, clk: in std_logic;
       y: out std_logic);
end ca;

architecture ca_a of ca is
TYPE array_ca_node IS ARRAY (13 downto 0) OF std_logic ;
signal q : std_logic;
signal d : std_logic;
signal t : std_logic;
signal ca_node : array_ca_node;

begin
-- state and output computation
process (reset,clk)
begin
  if (reset = '0') then 
    y <= '0';
      q <= '0';
      ca_node(2) <= '0';
      ca_node(4) <= '0';
      ca_node(5) <= '0';
  elsif ( clk'event and clk='1') then 
      ca_node(4) <= a;
      ca_node(5) <= b;
  elsif ( clk'event and clk='0') then 
      y <= ca_node(9);
      q <= d;
      ca_node(2) <= d;
   end if;
end process;

-- actualisation
      ca_node(1) <= '1';
      ca_node(8) <= (ca_node(2) and ca_node(4)) or (not ca_node(2) and not ca_node(1));
      t <= ca_node(8);
      ca_node(7) <= ca_node(8);
      ca_node(9) <= (ca_node(5) and ca_node(1)) or (not ca_node(5) and ca_node(7));
      -- final output evaluation of y in process
      ca_node(6) <= ca_node(9);
      ca_node(12) <= (ca_node(4) and ca_node(6)) or (not ca_node(4) and not ca_node(6));
      d <= not ca_node(12);
      ca_node(3) <= not ca_node(12);
end ca_a;

)"},
    {"register that is an output: no signal, the port shows the state element", circuit_b, "cb",
     R"(-- VHDL generation from cb

LIBRARY ieee;
USE ieee.std_logic_1164.all;
entity cb is
  port(a, b,  reset, clk: in std_logic;
       q, y: out std_logic);
end cb;

architecture cb_a of cb is
TYPE array_cb_node IS ARRAY (13 downto 0) OF std_logic ;
signal d : std_logic;
signal t : std_logic;
signal cb_node : array_cb_node;

begin
-- state and output computation
process (reset,clk)
begin
  if (reset = '0') then 
    q <= '0';
    y <= '0';
      q <= '0';
      cb_node(2) <= '0';
      cb_node(4) <= '0';
      cb_node(5) <= '0';
  elsif ( clk'event and clk='1') then 
      cb_node(4) <= a;
      cb_node(5) <= b;
  elsif ( clk'event and clk='0') then 
      y <= cb_node(9);
      q <= cb_node(2);
      cb_node(2) <= d;
   end if;
end process;

-- actualisation
      cb_node(1) <= '1';
      cb_node(8) <= (cb_node(2) and cb_node(4)) or (not cb_node(2) and not cb_node(1));
      t <= cb_node(8);
      cb_node(7) <= cb_node(8);
      cb_node(9) <= (cb_node(5) and cb_node(1)) or (not cb_node(5) and cb_node(7));
      -- final output evaluation of y in process
      cb_node(6) <= cb_node(9);
      cb_node(12) <= (cb_node(4) and cb_node(6)) or (not cb_node(4) and not cb_node(6));
      d <= not cb_node(12);
      cb_node(3) <= not cb_node(12);
end cb_a;

)"},
    {"overlapping names declared once, a copy of an output read through its element, a register fed by an input "
     "takes the input's element",
     circuit_v, "cv",
     R"(-- VHDL generation from cv

LIBRARY ieee;
USE ieee.std_logic_1164.all;
entity cv is
  port(a,  reset, clk: in std_logic;
       y: out std_logic);
end cv;

architecture cv_a of cv is
TYPE array_cv_node IS ARRAY (9 downto 0) OF std_logic ;
signal r : std_logic;
signal s : std_logic;
signal k : std_logic;
signal z : std_logic;
signal cv_node : array_cv_node;

begin
-- state and output computation
process (reset,clk)
begin
  if (reset = '0') then 
    y <= '0';
      r <= '0';
      cv_node(2) <= '0';
      s <= '0';
      cv_node(3) <= '0';
      cv_node(4) <= '0';
  elsif ( clk'event and clk='1') then 
      cv_node(4) <= a;
  elsif ( clk'event and clk='0') then 
      y <= cv_node(8);
      r <= cv_node(4);
      cv_node(2) <= cv_node(4);
      s <= r;
      cv_node(3) <= r;
   end if;
end process;

-- actualisation
      cv_node(1) <= '1';
      k <= not cv_node(1);
      cv_node(6) <= not cv_node(1);
      cv_node(8) <= (cv_node(2) and cv_node(3)) or (not cv_node(2) and not cv_node(1));
      -- final output evaluation of y in process
      cv_node(5) <= cv_node(8);
      z <= cv_node(5);
      cv_node(7) <= cv_node(5);
end cv_a;

)"},
    {"registers fed by an input take its element, the value sampled on the rising edge", circuit_sampled, "t",
     R"(-- VHDL generation from t

LIBRARY ieee;
USE ieee.std_logic_1164.all;
entity t is
  port(a, b,  reset, clk: in std_logic;
       q, r: out std_logic);
end t;

architecture t_a of t is
TYPE array_t_node IS ARRAY (7 downto 0) OF std_logic ;
signal n : std_logic;
signal t_node : array_t_node;

begin
-- state and output computation
process (reset,clk)
begin
  if (reset = '0') then 
    q <= '0';
    r <= '0';
      q <= '0';
      t_node(2) <= '0';
      r <= '0';
      t_node(3) <= '0';
      t_node(4) <= '0';
      t_node(6) <= '0';
  elsif ( clk'event and clk='1') then 
      t_node(4) <= a;
      t_node(6) <= b;
  elsif ( clk'event and clk='0') then 
      q <= t_node(2);
      t_node(2) <= t_node(4);
      r <= t_node(3);
      t_node(3) <= n;
   end if;
end process;

-- actualisation
      n <= t_node(4);
      t_node(5) <= t_node(4);
end t_a;

)"},
    {"no port but reset and clk: the port list closes without a semicolon", circuit_empty, "e0",
     R"(-- VHDL generation from e0

LIBRARY ieee;
USE ieee.std_logic_1164.all;
entity e0 is
  port( reset, clk: in std_logic
     );
end e0;

architecture e0_a of e0 is
TYPE array_e0_node IS ARRAY (2 downto 0) OF std_logic ;
signal e0_node : array_e0_node;

begin
-- state and output computation
process (reset,clk)
begin
  if (reset = '0') then 
  elsif ( clk'event and clk='1') then 
  elsif ( clk'event and clk='0') then 
   end if;
end process;

-- actualisation
end e0_a;

)"},
};

// Every case is written at level 1, which selects std_logic.
TEST(BAutomatonVhdlPut, GoldenTexts)
{
    for (const writer_case& c : VHDL_CASES) {
        SCOPED_TRACE(c.label);
        // written must match the whole text exactly, port-list spacing and blank lines included.
        EXPECT_EQ(written(c.circuit(), &b_automaton::VHDL_put, c.name, 1), c.expected);
    }
}

// Level 0 types everything as bit and drops the library lines; an initial value 1 resets to '1'.
TEST(BAutomatonVhdlPut, BitType)
{
    // Level 0 selects bit, and no ieee library is then needed.
    std::string text = written(circuit_delay(), &b_automaton::VHDL_put, "cd", 0);
    EXPECT_EQ(text.find("LIBRARY"), std::string::npos);
    EXPECT_EQ(text.find("std_logic"), std::string::npos);
    // The register r has initial value 1, so both the port and its node element cd_node(2) reset
    // to '1'. On the falling edge, r shows cd_node(2) before cd_node(2) takes cd_node(3).
    for (const char* line : {"  port(a,  reset, clk: in bit;\n", "       r: out bit);\n",
                             "TYPE array_cd_node IS ARRAY (4 downto 0) OF bit ;\n", "      r <= '1';\n",
                             "      cd_node(2) <= '1';\n", "      r <= cd_node(2);\n", "      cd_node(2) <= cd_node(3);\n"})
        EXPECT_NE(text.find(line), std::string::npos) << line;
}

// Names that VHDL does not take as they are become extended identifiers, everywhere.
TEST(BAutomatonVhdlPut, ExtendedIdentifiers)
{
    // The register is "signal", fed by x_; the inputs are reset and A, the output is a, and the
    // local is clk. The covers give a = reset AND A, clk = NOT a, and x_ = clk AND signal. Every
    // user name needs escaping: signal is a reserved word, x_ ends with an underscore, reset and
    // clk clash with the frame's ports, and A and a differ only in case, which VHDL identifiers
    // ignore.
    test_circuit c = {{"signal"}, {"x_"}, {"reset", "A"}, {"a"}, {"clk"},
                      {0},
                      {{{"reset", "A", "a"}, {"11 1"}}, {{"a", "clk"}, {"0 1"}}, {{"clk", "signal", "x_"}, {"11 1"}}}};
    std::string text = written(c, &b_automaton::VHDL_put, "nm", 1);
    for (const char* line : {"  port(\\A\\, \\reset\\,  reset, clk: in std_logic;\n", "       \\a\\: out std_logic);\n",
                             "signal \\signal\\ : std_logic;\n", "signal \\x_\\ : std_logic;\n",
                             "signal \\clk\\ : std_logic;\n", "      \\signal\\ <= \\x_\\;\n", "    \\a\\ <= '0';\n"})
        EXPECT_NE(text.find(line), std::string::npos) << line;
    // the manager's names are given back
    b_automaton* a = build_automaton(c);
    a->sort();
    std::ostringstream out;
    a->VHDL_put(out, 1, "nm");
    // The manager's first variable must read "signal" again, not its escaped form, after VHDL_put
    // returns.
    EXPECT_EQ(a->manager_associe()->Name_var_by_index(0), "signal");
    delete a;
}

// An entity named like a reserved word, or whose name is no basic identifier, is an extended
// identifier, and so are the architecture, the node array and its type built from such a name.
TEST(BAutomatonVhdlPut, EntityNames)
{
    // Only the entity name "end" is a reserved word. end_a and end_node are legal basic
    // identifiers, so they stay plain.
    std::string text = written(circuit_delay(), &b_automaton::VHDL_put, "end", 1);
    for (const char* line : {"-- VHDL generation from end\n", "entity \\end\\ is\n", "end \\end\\;\n",
                             "architecture end_a of \\end\\ is\n", "TYPE array_end_node IS ARRAY (",
                             "signal end_node : array_end_node;\n", "end end_a;\n"})
        EXPECT_NE(text.find(line), std::string::npos) << line << "\n" << text;
    // From x_ the derived names x__a and x__node hold two underscores in a row, which basic
    // identifiers forbid, so they are escaped as well.
    text = written(circuit_delay(), &b_automaton::VHDL_put, "x_", 1);
    for (const char* line : {"entity \\x_\\ is\n", "architecture \\x__a\\ of \\x_\\ is\n",
                             "TYPE \\array_x__node\\ IS ARRAY (", "signal \\x__node\\ : \\array_x__node\\;\n",
                             "\\x__node\\(2) <= \\x__node\\(3);\n", "end \\x__a\\;\n"})
        EXPECT_NE(text.find(line), std::string::npos) << line << "\n" << text;
}

// An identifier longer than the compiler takes (1023 bytes, an extended identifier's backslashes
// included) is refused before anything is written: one line names the signal or the module, and
// the stream is failed. Up to the limit the file is written.
TEST(BAutomatonVhdlPut, IdentifierLengthLimit)
{
    // This builds a circuit whose only output y is a copy of the single input x, so the only long
    // identifier is y.
    auto output_named = [](const std::string& y) {
        return test_circuit{{}, {}, {"x"}, {y}, {}, {}, {{{"x", y}, {"1 1"}}}};
    };
    // basic is exactly 1023 characters. extended starts with a digit, so it is escaped, and 1021
    // characters plus two backslashes make 1023. For base, the node array's type "array_" + base +
    // "_node" is 6 + 1012 + 5 = 1023 characters, and one more 'e' makes 1024.
    const std::string basic(1023, 'a'), extended = "1" + std::string(1020, 'a'), base(1012, 'e');
    const struct {
        const char* label;   // what the case shows
        test_circuit circuit; // the circuit
        std::string base;    // the name given to the writer
        std::string refused; // the message, empty when the file is written
    } cases[] = {
        {"a basic identifier at the limit", output_named(basic), "w", ""},
        {"one more character", output_named(basic + "a"), "w",
         "ERROR in b_automaton::VHDL_put(): the signal `" + basic +
             "a' would be written as an identifier of 1024 characters, and VHDL takes at most 1023: nothing written\n"},
        {"an extended identifier at the limit", output_named(extended), "w", ""},
        {"an extended identifier one over", output_named(extended + "a"), "w",
         "ERROR in b_automaton::VHDL_put(): the signal `" + extended +
             "a' would be written as an identifier of 1024 characters, and VHDL takes at most 1023: nothing written\n"},
        {"the node array's type at the limit", circuit_comb(), base, ""},
        {"the node array's type one over", circuit_comb(), base + "e",
         "ERROR in b_automaton::VHDL_put(): the module `" + base +
             "e' would be written as an identifier of 1024 characters, and VHDL takes at most 1023: nothing written\n"},
    };
    // For each case, build the automaton, write it while capturing stderr, then check the message,
    // the stream state and the output.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        b_automaton* a = build_automaton(c.circuit);
        a->sort();
        std::ostringstream out;
        testing::internal::CaptureStderr();
        a->VHDL_put(out, 1, c.base);
        // The refusal message must be the only text on stderr; when the file is written, stderr
        // must stay empty.
        EXPECT_EQ(testing::internal::GetCapturedStderr(), c.refused);
        // A refused write leaves the stream failed and writes no text at all, so a partial file
        // never appears. An accepted write leaves the stream good and the text non-empty.
        EXPECT_EQ(out.fail(), !c.refused.empty());
        EXPECT_EQ(out.str().empty(), !c.refused.empty());
        delete a;
    }
}

// The level reaches nothing but the type: the driver's 1 gives one text at every cover kind.
TEST(BAutomatonVhdlPut, SameTextForEveryRunLevel)
{
    // Level 2 must produce the same text as level 1, since both select the std_logic type.
    EXPECT_EQ(written(circuit_a(), &b_automaton::VHDL_put, "ca", 1), written(circuit_a(), &b_automaton::VHDL_put, "ca", 2));
}

} // namespace
