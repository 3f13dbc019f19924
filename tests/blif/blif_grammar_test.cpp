// The grammar: covers as functions, initial values, the automaton, traces, syntax errors and exits.
#include "tests/support/blif_reader_fixture.h"

namespace {

// Lists of signal names, used both for the inputs a truth table is taken over and for the expected
// variable order.
typedef std::vector<std::string> names;

// A file of one model with the given inputs and body.
std::string model(const std::string& inputs, const std::string& body)
{
    // Only x is ever declared as an output, so the body must end with its own newline because
    // ".end" is appended directly; for example, inputs "a" and body ".names x\n" give ".model
    // m\n.inputs a\n.outputs x\n.names x\n.end\n".
    return ".model m\n.inputs " + inputs + "\n.outputs x\n" + body + ".end\n";
}

struct cover_case {
    const char* what;    // the case
    const char* inputs;  // the .inputs line
    const char* body;    // the .names block of x
    names over;          // inputs of the truth table
    // Character i is the value of x where the inputs, read as binary digits in the order of over,
    // spell i, so the string has 2 to the power of the input count characters; for over {a, b},
    // "0001" is 1 only at index 3, where a=1 and b=1.
    const char* table;   // x over them, first input as the highest bit
};

TEST(BlifGrammar, CoversAsFunctions)
{
    // A block with no row gives constant 0. An output value of 0 makes the cover an off-set, so x
    // is 1 wherever no row matches: "off-set row" gives 1 only at a=1, which is "01". A row
    // shorter than the names line fills the inputs from the first one, and the rest count as free
    // with output 1: "1" over a and b yields x = a ("0011"), and "-1" yields x = b ("0101"). A
    // free output value "-" acts as 1.
    const cover_case cases[] = {
        {"no row", "a", ".names x\n", {"a"}, "00"},
        {"no row with inputs", "a b", ".names a b x\n", {"a", "b"}, "0000"},
        {"constant 1", "a", ".names x\n1\n", {"a"}, "11"},
        {"explicit constant 0", "a", ".names x\n0\n", {"a"}, "00"},
        {"off-set row", "a", ".names a x\n0 0\n", {"a"}, "01"},
        {"two off-set rows", "a", ".names a x\n1 0\n0 0\n", {"a"}, "00"},
        {"two on-set rows", "a", ".names a x\n0 1\n1 1\n", {"a"}, "11"},
        {"short row", "a b", ".names a b x\n1\n", {"a", "b"}, "0011"},
        {"short row with a free value", "a b", ".names a b x\n-1\n", {"a", "b"}, "0101"},
        {"free output value", "a", ".names a x\n1 -\n", {"a"}, "01"},
        {"and", "a b", ".names a b x\n11 1\n", {"a", "b"}, "0001"},
        {"or", "a b", ".names a b x\n1- 1\n-1 1\n", {"a", "b"}, "0111"},
        {"nand as off-set", "a b", ".names a b x\n11 0\n", {"a", "b"}, "1110"},
        {"xor", "a b", ".names a b x\n01 1\n10 1\n", {"a", "b"}, "0110"},
        {"rows without blanks", "a b c", ".names a b c x\n1-0 1\n011 1\n", {"a", "b", "c"}, "00011010"},
        {"continued inputs line", "a \\\n b", ".names a b x\n11 1\n", {"a", "b"}, "0001"},
        {"continued names line", "a b", ".names a \\\nb x\n10 1\n", {"a", "b"}, "0010"},
        {"empty lines between rows", "a b", ".names a b x\n1- 1\n\n\n-1 1\n", {"a", "b"}, "0111"},
    };
    // Each case is read on its own. The case name goes with every failed check, and the stderr
    // text goes with a nonzero parse result, so the failing entry can be found.
    for (const cover_case& c : cases) {
        reading r = read_blif(model(c.inputs, c.body), {{"x", c.over}});
        EXPECT_EQ(r.result.parse_result, 0) << c.what << "\n" << r.errors;
        EXPECT_EQ(r.tables["x"], c.table) << c.what;
    }
}

TEST(BlifGrammar, LocalsAndRegisters)
{
    // y is defined over t, a signal that is neither an input nor an output, and over the register
    // q. d and e are the next values of q and p.
    reading r = read_blif(".model m\n.inputs a b\n.outputs y\n.latch d q 1\n.latch e p 0\n"
                          ".names a t\n0 1\n.names t b q y\n1-1 1\n.names a q d\n11 1\n.names p e\n0 1\n.end\n",
                          {{"y", {"t", "b", "q"}}, {"d", {"a", "q"}}, {"t", {"a"}}, {"e", {"p"}}});
    EXPECT_EQ(r.result.parse_result, 0) << r.errors;
    // The current register names come first, in .latch order, then their next-value names, then
    // the inputs, the output and finally the local t.
    EXPECT_EQ(r.order, (names{"q", "p", "d", "e", "a", "b", "y", "t"}));
    // Initial values follow the .latch lines in order: q starts at 1 and p at 0.
    EXPECT_EQ(r.init, (std::vector<int>{1, 0}));
    // The row "1-1 1" over t, b, q sets y at indices 5 (t=1, b=0, q=1) and 7 (all 1), which means
    // y = t AND q.
    EXPECT_EQ(r.tables["y"], "00000101"); // over the local t, not over a
    EXPECT_EQ(r.tables["d"], "0001");
    // The row "0 1" makes t the negation of a: it is 1 at a=0 and 0 at a=1.
    EXPECT_EQ(r.tables["t"], "10");
    EXPECT_EQ(r.tables["e"], "10");
    // The count matches the four .names blocks, not the six lines that define a signal.
    EXPECT_EQ(r.result.equations, 4);
    EXPECT_EQ(r.errors, "parsing terminated ...\n");
}

TEST(BlifGrammar, RegisterThatIsAnOutput)
{
    // q is both the only output and a register, driven by the .latch line rather than by a cover.
    reading r = read_blif(".model m\n.inputs a\n.outputs q\n.latch a q 1\n.end\n", {{"q", {"a"}}});
    EXPECT_EQ(r.result.parse_result, 0);
    EXPECT_EQ(r.order, (names{"q", "a"}));
    EXPECT_EQ(r.state_count, 1);
    EXPECT_EQ(r.init, (std::vector<int>{1}));
    // No .names block defines q, so the reading holds "none" instead of a truth table for it.
    EXPECT_EQ(r.tables["q"], "none");
}

TEST(BlifGrammar, EmptyModels)
{
    // These are accepted as models without logic: inputs alone, outputs alone, no newline after
    // ".end", and blank or comment lines before ".model".
    const char* const texts[] = {".model m\n.end\n", ".model m\n.inputs a\n.end", ".model m\n.outputs y\n.end\n",
                                 "\n\n# c\n.model m\n.end\n\n"};
    for (const char* t : texts) {
        reading r = read_blif(t);
        EXPECT_EQ(r.result.parse_result, 0) << t;
        EXPECT_EQ(r.state_count, 0) << t;
        // Nothing reaches stderr except the closing progress line.
        EXPECT_EQ(r.errors, "parsing terminated ...\n") << t;
    }
}

// Characters of no rule outside the rows and the .latch lines are echoed and dropped: on
// declaration lines, on the .names line, on the line after a .latch line. A "\r" before a "\n"
// is part of the line end.
TEST(BlifGrammar, EchoedCharactersGoToTheLog)
{
    // In the first case, each "\r\n" is a line end, so only the "=" on the inputs line is echoed.
    // In the second case, the "=" between a and b on the .names line is also echoed, and x is
    // still defined over a and b.
    const struct {
        const char* text;
        const char* log;
    } cases[] = {
        {".model m\r\n.inputs a = b\r\n.outputs x\r\n.names a b x\r\n11 1\r\n.end\r\n", "="},
        {".model m\n.inputs a = b\n.outputs x q\n.latch b q 0\n.names a = b x\n11 1\n.end\n", "=="},
    };
    for (const auto& c : cases) {
        reading r = read_blif(c.text, {{"x", {"a", "b"}}});
        EXPECT_EQ(r.result.parse_result, 0) << c.text << r.errors;
        // With tracing off, the log holds nothing but the echoed characters.
        EXPECT_EQ(r.log, c.log) << c.text;
        EXPECT_EQ(r.tables["x"], "0001") << c.text;
    }
}

// This record is shared by the syntax error cases and by the cases where the reader exits.
struct error_case {
    const char* what;    // the case
    const char* text;    // the file
    const char* errors;  // standard error text
};

TEST(BlifGrammar, SyntaxErrors)
{
    // A line holding only a space counts as a line end the grammar refuses after a row, while
    // truly empty lines between rows are accepted. A comment on a .names line swallows its line
    // end, so the first row's values arrive where the newline is expected. Cases that fail after
    // ".end" first print the progress lines, because the model had already been reduced.
    const error_case cases[] = {
        {"empty file", "", "syntax error, unexpected $end, expecting TOKEN_model\n"},
        {"no model name", ".model\n.end\n", "syntax error, unexpected TOKEN_end, expecting TOKEN_ident\n"},
        {"no end", ".model m\n.inputs a\n",
         "syntax error, unexpected $end, expecting TOKEN_latch or TOKEN_names or TOKEN_end\n"},
        {"blank line after a row", ".model m\n.inputs a\n.outputs y\n.names a y\n1 1\n \n.end\n",
         "syntax error, unexpected TOKEN_NL, expecting TOKEN_latch or TOKEN_names or TOKEN_end\n"},
        {"latch type fields", ".model m\n.inputs a c\n.latch a q re c 0\n.end\n",
         "syntax error, unexpected TOKEN_ident, expecting TOKEN_ZERO or TOKEN_ONE\n"},
        {"second inputs line", ".model m\n.inputs a\n.inputs b\n.end\n",
         "syntax error, unexpected TOKEN_inputs, expecting TOKEN_latch or TOKEN_names or TOKEN_end\n"},
        {"outputs before inputs", ".model m\n.outputs y\n.inputs a\n.end\n",
         "syntax error, unexpected TOKEN_inputs, expecting TOKEN_latch or TOKEN_names or TOKEN_end\n"},
        {"words after the end", ".model m\n.end\n.names x\n",
         "preparsing file ...\npreparsing file ...\nparsing terminated ...\n"
         "syntax error, unexpected TOKEN_names, expecting $end\n"},
        {"second model", ".model m\n.end\n.model n\n.end\n",
         "preparsing file ...\npreparsing file ...\npreparsing file ...\nparsing terminated ...\n"
         "syntax error, unexpected TOKEN_model, expecting $end\n"},
        {"value in a names line", ".model m\n.names a 1 x\n.end\n",
         "syntax error, unexpected TOKEN_ONE, expecting TOKEN_NL\n"},
        {"comment behind the names line", ".model m\n.inputs a b\n.names a b x # and\n11 1\n.end\n",
         "syntax error, unexpected TOKEN_ONE, expecting TOKEN_NL\n"},
        {"row before names", ".model m\n1 1\n.end\n",
         "syntax error, unexpected TOKEN_ONE, expecting TOKEN_latch or TOKEN_names or TOKEN_end\n"},
        {"upper-case keyword", ".model m\n.END\n",
         "syntax error, unexpected TOKEN_ident, expecting TOKEN_latch or TOKEN_names or TOKEN_end\n"},
        {"outputs without a name", ".model m\n.inputs a\n.outputs\n.end\n",
         "syntax error, unexpected TOKEN_end, expecting TOKEN_ident\n"},
        {"model name missing at the end", ".model", "syntax error, unexpected $end, expecting TOKEN_ident\n"},
    };
    for (const error_case& c : cases) {
        reading r = read_blif(c.text);
        // Bison's parse returns 1 on a syntax error, and the reader returns normally with exit
        // status -1 instead of stopping the process.
        EXPECT_EQ(r.result.parse_result, 1) << c.what;
        EXPECT_EQ(r.result.exit_status, -1) << c.what;
        EXPECT_EQ(r.errors, c.errors) << c.what;
    }
}

// A scanner that hands out a fixed list of codes, then the end of input.
class scripted_lexer : public blifFlexLexer {
public:
    // The base is given no streams, because the yylex override below replaces all scanning.
    explicit scripted_lexer(std::vector<int> codes) : blifFlexLexer(nullptr, nullptr), codes_(codes) {}
    int yylex() override
    {
        // A return value of 0 is the end of input for the generated parser, so every list ends in
        // "$end".
        if (next_ == codes_.size()) return 0;
        return codes_[next_++];
    }

private:
    std::vector<int> codes_; // the codes to return
    size_t next_ = 0;        // the next one
};

// Codes that name no token are reported as "$undefined".
TEST(BlifGrammar, CodesOutsideTheTokensAreUndefined)
{
    struct code_case {
        std::vector<int> codes; // what the scanner returns
        const char* errors;     // standard error text
    };
    // Each list ends wherever the parser rejects the code, and the message names what the grammar
    // expects at that point.
    const code_case cases[] = {
        {{300}, "syntax error, unexpected $undefined, expecting TOKEN_model\n"},
        {{2}, "syntax error, unexpected $undefined, expecting TOKEN_model\n"},
        {{TOKEN_model, 269}, "syntax error, unexpected $undefined, expecting TOKEN_ident\n"},
    };
    for (const code_case& c : cases) {
        class_blif_parser parser;
        scripted_lexer lexer(c.codes);
        parser.lexer = &lexer;
        parser.ok = 1; // as after a pre-pass
        std::ostringstream trace;
        testing::internal::CaptureStderr();
        EXPECT_EQ(parser.parse(trace, 0), 1);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), c.errors);
        // The global pointer is cleared before parser is destroyed at the end of the iteration, so
        // no later code finds it pointing at a dead object.
        pblif_parser = nullptr;
    }
}

TEST(BlifGrammar, ModelRuleRunsBeforeTheNextToken)
{
    int built = 0;
    std::ostringstream log;
    testing::internal::CaptureStderr();
    // The hook inspects the parser once reading ends. The automaton exists even though the second
    // ".end" failed the parse, so the model rule ran before that token was read, and ok has
    // dropped back to 0.
    blif_read_result r = blif_read_once(".model m\n.end\n.end\n", log, 0, [&](class_blif_parser& p) {
        built = p.automaton != nullptr;
        EXPECT_EQ(p.ok, 0);
    });
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(r.parse_result, 1);
    EXPECT_EQ(built, 1);
}

TEST(BlifGrammar, ReaderExits)
{
    const error_case cases[] = {
        {"inputs and outputs share a name", ".model m\n.inputs a b\n.outputs b a\n.end\n",
         "PARSING ERROR: sets of inputs and outputs are not exclusive !\n --> Found Signal(s): {a,b}\n\n"
         "preparsing of blif file failed ! aborting ...\n"},
        {"row longer than the names line", ".model m\n.inputs a\n.outputs x\n.names a x\n1 1 1\n.end\n",
         "error in blif definition about x variable\n"},
        {"row running into the next one", ".model m\n.inputs a\n.outputs x\n.names a x\n1 1 # c\n0 0\n.end\n",
         "error in blif definition about x variable\n"},
        {"mixed cover", ".model m\n.inputs a b\n.outputs x\n.names a b x\n11 1\n00 0\n.end\n",
         "error in blif definition about x variable: rows of output 0 and rows of output 1 in one cover\n"},
        {"mixed cover with a short row", ".model m\n.inputs a b\n.outputs x\n.names a b x\n0-0\n1\n.end\n",
         "error in blif definition about x variable: rows of output 0 and rows of output 1 in one cover\n"},
        {"register of two latch lines", ".model m\n.inputs a b\n.latch a q 0\n.latch b q 1\n.end\n",
         "PARSING ERROR: register q is defined by more than one .latch line !\n"
         "preparsing of blif file failed ! aborting ...\n"},
        // characters of no rule among the rows or on a .latch line: the row, or the line, would
        // be read as another one
        {"digit 2 as an output value", ".model m\n.inputs a b\n.outputs x\n.names a b x\n11 2\n.end\n",
         "PARSING ERROR: the file, line 5: a cover row holds the character `2', which is no value of a cover !\n"},
        {"percent sign inside a row", ".model m\n.inputs a b\n.outputs x\n.names a b x\n10 1\n1%1 1\n.end\n",
         "PARSING ERROR: the file, line 6: a cover row holds the character `%', which is no value of a cover !\n"},
        {"equals sign in a row after a comment", ".model m\n.inputs a b\n.outputs x\n# c\n.names a b x\n\n1= 1\n.end\n",
         "PARSING ERROR: the file, line 7: a cover row holds the character `=', which is no value of a cover !\n"},
        {"byte above 127 in a row", ".model m\n.inputs a\n.outputs x\n.names a x\n1 \xC2\xB9\n.end\n",
         "PARSING ERROR: the file, line 5: a cover row holds the byte 0xC2, which is no value of a cover !\n"},
        {"dot of a keyword cut short in a row", ".model m\n.inputs a\n.outputs x\n.names a x\n1 1\n1.n 1\n.end\n",
         "PARSING ERROR: the file, line 6: a cover row holds the character `.', which is no value of a cover !\n"},
        {"lone carriage return in a row", ".model m\n.inputs a\n.outputs x\n.names a x\n1\r1\n.end\n",
         "PARSING ERROR: the file, line 5: a cover row holds the byte 0x0D, which is no value of a cover !\n"},
        {"initial value 2", ".model m\n.inputs a\n.latch a q 2\n.names a x\n1 1\n.end\n",
         "PARSING ERROR: the file, line 3: a .latch line holds the character `2', which is neither part of a name "
         "nor an initial value !\n"},
        {"initial value 3 on a continued line", ".model m\n.inputs a\n.latch a \\\nq 3\n.end\n",
         "PARSING ERROR: the file, line 4: a .latch line holds the character `3', which is neither part of a name "
         "nor an initial value !\n"},
    };
    for (const error_case& c : cases) {
        reading r = read_blif(c.text);
        // Exit status 1 shows the reader ended as a process exit would, and parse_result -1 shows
        // parse never returned a value.
        EXPECT_EQ(r.result.exit_status, 1) << c.what;
        EXPECT_EQ(r.result.parse_result, -1) << c.what;
        EXPECT_EQ(r.errors, c.errors) << c.what;
    }
}

// A row ANDing thousands of inputs whose names are not in the variable order (i10 sorts before
// i2) makes a few nodes per input, not nodes quadratic in its width.
TEST(BlifGrammar, WideRowCostsNodesLinearInItsWidth)
{
    // Position 7 is the single '0', and every position with i % 5 == 3 is free. For k=200 that is
    // 40 free positions, leaving 160 literals, and position 7 (7 % 5 == 2) stays a literal.
    for (int k : {200, 4000}) {
        std::string inputs, row;
        for (int i = 0; i < k; ++i) {
            inputs += " i" + std::to_string(i);
            row += i == 7 ? '0' : (i % 5 == 3 ? '-' : '1');
        }
        const std::string text = ".model m\n.inputs" + inputs + "\n.outputs x\n.names" + inputs + " x\n" + row + " 1\n.end\n";
        long created = -1, size = -1, support = -1;
        int cube = 0;
        std::ostringstream log;
        blif_read_result result = blif_read_once(text, log, 0, [&](class_blif_parser& p) {
            // If reading fails, no automaton exists and the probes keep -1, which makes the checks
            // below fail.
            if (p.automaton == nullptr) return;
            bddpp_manager* m = p.automaton->manager_associe();
            const bdd& f = p.automaton->wood->exp_by_index(p.automaton->ident_associe("x"))->bdd_exp;
            // next_number is taken as the count of nodes made so far. The bound 4k+16 is 816 for
            // k=200, which stays linear in the width.
            created = m->next_number;
            size = m->Bdd_size(f);
            support = static_cast<long>(m->set_of_id_depend_on(f).size());
            cube = m->Bdd_is_cube(f);
        });
        EXPECT_EQ(result.parse_result, 0) << k;
        const long literals = k - k / 5;
        EXPECT_EQ(support, literals) << k;
        // A single row with output 1 is one product, so the function must be a cube whose support
        // is exactly the literal count.
        EXPECT_EQ(cube, 1) << k;
        EXPECT_GE(size, literals) << k;
        EXPECT_LT(created, 4 * k + 16) << k;
    }
}

TEST(BlifGrammarDeathTest, ExitsEndTheProcess)
{
    std::ostringstream log;
    class_blif_parser parser;
    std::istringstream words(".model m\n.inputs a\n.outputs a\n.end\n");
    testing::internal::CaptureStderr();
    // The pre-pass finds a shared by the inputs and the outputs. Its stderr is captured only so
    // the exit check below sees a clean stream.
    parser.preparse(words);
    testing::internal::GetCapturedStderr();
    // The "$" anchors the abort message as the last text the dying process writes to stderr.
    EXPECT_EXIT(parser.parse(log, 0), testing::ExitedWithCode(1), "preparsing of blif file failed ! aborting ...\n$");
    pblif_parser = nullptr;
}

// The trace lines of every reduction, in order.
TEST(BlifGrammar, TraceOfTheReductions)
{
    // The third argument turns tracing on, so the log receives one line per reduction. The second
    // number is printed only when it differs from 1.
    reading r = read_blif(".model m\n.inputs a\n.outputs x\n.names a x\n1 1\n.end\n", {}, 1);
    // The identifiers of the names line are traced as they are shifted: the list starts with a and
    // then has x appended. After that, the row's values reduce one by one into a single product.
    EXPECT_EQ(r.log, R"(6 --> m
19 --> nom circuit
2 --> definition nom declaration
6 --> a
5 --> creation liste ident
3,2 --> definition liste inputs
6 --> x
5 --> creation liste ident
4,2 --> definition liste output
7 --> equation booleenne gen seule
6 --> a
5 --> creation liste ident
6 --> x
5,2 --> ajout ident liste
11 --> def declaration bool
18,2 --> operateur ``1 logique''
17 -->  liste de var a 1 element
18,2 --> operateur ``1 logique''
17,2 -->  add var liste
16 --> produit
15 --> premier produit
10 --> def equation bool
8 --> equation boolenne
7,2 --> ajout equation gen liste
1 --> definition finale
)");
}

TEST(BlifGrammar, TraceOfLatchesFreeValuesAndEmptyCovers)
{
    // Without .inputs or .outputs, the empty-list rules 3 and 4 appear. A row of only "-" is
    // traced as a free value, and ".names e" with no row reduces by the restricted equation rule.
    reading r = read_blif(".model m\n.latch d q 1\n.names q d\n-\n0\n.names e\n.end\n", {}, 1);
    EXPECT_EQ(r.log, R"(6 --> m
19 --> nom circuit
2 --> definition nom declaration
3 --> definition liste inputs vide
4 --> definition liste output vide
7 --> equation booleenne gen seule
6 --> d
12 --> def var suivante
6 --> q
13 --> def var actuelle
14,2 --> valeur initiale 1
9 --> def equation latch
8 --> equation de latch
7,2 --> ajout equation gen liste
6 --> q
5 --> creation liste ident
6 --> d
5,2 --> ajout ident liste
11 --> def declaration bool
18,3 --> indiferent detecte :
17 -->  liste de var a 1 element
16 --> produit
15 --> premier produit
18 --> operateur ``0 logique''
17 -->  liste de var a 1 element
16 --> produit
15,2 --> OR produit
10 --> def equation bool
8 --> equation boolenne
7,2 --> ajout equation gen liste
6 --> e
5 --> creation liste ident
11 --> def declaration bool
10,2 --> def equation bool restreinte
8 --> equation boolenne
7,2 --> ajout equation gen liste
1 --> definition finale
)");
    // An initial value of 0 is traced by rule 14 without a suffix, unlike the "14,2" line for 1.
    EXPECT_EQ(read_blif(".model m\n.latch d q 0\n.end\n", {}, 1).log.find("14 --> valeur initiale 0\n") !=
                  std::string::npos,
              true);
}

TEST(BlifGrammar, DebugerLaw)
{
    std::ostringstream out;
    // The fifth argument 0 suppresses the third call, and a second number of 1 is left out of the
    // line.
    blif_debuger_law(3, 2, "definition liste inputs", 1, out);
    blif_debuger_law(6, 1, "a", 1, out);
    blif_debuger_law(7, 1, "not written", 0, out);
    EXPECT_EQ(out.str(), "3,2 --> definition liste inputs\n6 --> a\n");
}

TEST(BlifGrammar, EquationRecordCopies)
{
    class_equation_blif e;
    e.add_vars({"a", "x"});
    e.add_pla({{1, 1}, {0, 2}});
    // Passing the record's own list back still leaves exactly a and x, as the copy shows below.
    e.add_vars(e.my_vars());
    class_equation_blif copy(e);
    EXPECT_EQ(copy.my_vars(), (std::list<std::string>{"a", "x"}));
    EXPECT_EQ(copy.pla, (std::list<std::list<int>>{{1, 1}, {0, 2}}));
    // Growing the copy's list must leave e with its two names, so the copy does not share the
    // list.
    copy.my_vars().push_back("y");
    EXPECT_EQ(e.vars.size(), 2u);
}

TEST(BlifGrammar, ConvertRegistersTheEquation)
{
    // a and b are given in the first set and x in the second, so the conversion below can look all
    // three up by name.
    b_autom_dec dec(std::list<std::string>{}, std::list<std::string>{}, std::set<std::string>{"a", "b"},
                    std::set<std::string>{"x"}, std::set<std::string>{});
    class_equation_blif e;
    e.add_vars({"a", "b", "x"});
    e.add_pla({{1, 0, 1}});
    // The row {1, 0, 1} over a, b, x becomes the BDD a AND NOT b, and the expression is stored in
    // the wood at index 2, after a and b.
    Bddexpression* x = e.bddexpression_convert(dec.wood);
    bddpp_manager* m = dec.manager_associe();
    EXPECT_EQ(dec.wood->exp_by_index(2), x);
    EXPECT_EQ(x->bdd_exp, m->Bdd_and(m->Bdd_var_by_name("a"), m->Bdd_not(m->Bdd_var_by_name("b"))));
    EXPECT_EQ(x->name, "x");
    // A freshly converted expression has early_date 0.
    EXPECT_EQ(x->early_date, 0);
}

} // namespace
