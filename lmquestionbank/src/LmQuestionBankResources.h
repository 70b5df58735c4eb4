#ifndef LMQUESTIONBANKRESOURCES_H
#define LMQUESTIONBANKRESOURCES_H

// Registers the pictures of the question bank's parts (":/LmQuestionBank/...")
// once; the parts live in a static library, whose resources are not
// registered by themselves.
void lmQuestionBankInitResources();

#endif // LMQUESTIONBANKRESOURCES_H
