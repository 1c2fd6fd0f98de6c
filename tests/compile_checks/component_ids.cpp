// Compiled, not run: an id names one component of one kind, and the compiler
// holds the code to it. Each CASE is a mistake that must not compile; with no
// CASE the same uses, made rightly, must.
#include "form/form_design.h"

using namespace yomisuke::form;

void showText(LabelId);
void checkOption(RadioId);

void uses() {
#if CASE == 1 // a label asked for as a radio button
    checkOption(Id::Label1);
#elif CASE == 2 // a radio button asked for as a label
    showText(Id::RadioButton3);
#elif CASE == 3 // a misspelt name
    showText(Id::Label31);
#elif CASE == 4 // an id known only at run time needs a check
    Id id = Id::Label1;
    showText(id);
#else
    showText(Id::Label1);
    checkOption(Id::RadioButton3);
    Id id = Id::Label1;
    if (const auto label = as<Kind::Label>(id))
        showText(*label);
#endif
}
