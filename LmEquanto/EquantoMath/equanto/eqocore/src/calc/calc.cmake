# The calculation engine of the formula library: one area, its sources in the
# sub-folders below. Included from LmEquanto/CMakeLists.txt after the other
# areas; its sub-folders join the library's public include folders.
set(_calc ${CMAKE_CURRENT_LIST_DIR})
set(_calc_dirs core objects context syntax machine translate)
set(_calc_src
  core/CalcContainers.h core/CalcDataTypes.h core/CalcDataTypes.cpp core/CalcElementary.h core/CalcElementary.cpp
  core/CalcError.h core/CalcError.cpp core/CalcIntegers.h core/CalcIntegers.cpp core/CalcLimits.h
  core/CalcLinear.h core/CalcLinear.cpp core/CalcPolyNumerics.h core/CalcPolyNumerics.cpp
  core/CalcOperations.h core/CalcOperations.cpp core/UniWord.h core/UniWord.cpp core/UniWordArithmetic.cpp
  core/UniWordOutput.cpp
  objects/MMD_Collections.h objects/MMD_Collections.cpp objects/MMD_Object.h objects/MMD_Object.cpp
  objects/MMD_Polynomial.h objects/MMD_Polynomial.cpp objects/MMD_PolynomialText.cpp
  objects/MMD_RationalFun.h objects/MMD_RationalFun.cpp objects/UniWordObjects.cpp
  context/CalcCatalogue.h context/CalcCatalogue.cpp context/SymbolTable.h context/SymbolTable.cpp
  context/SymbolTableValues.cpp
  syntax/CDsrAST.h syntax/CDsrAST.cpp syntax/CDsrASTAnalysis.cpp syntax/CDsrASTCalls.cpp
  syntax/CDsrASTStatements.cpp syntax/CDsrASTString.cpp syntax/CDsrASTText.cpp syntax/CalcAnalysis.h syntax/CalcResolution.cpp
  machine/CDSR_VMEval.h machine/CDSR_VMEval.cpp machine/CDsrASTCodegen.cpp machine/VM_Dsr.h machine/VM_Dsr.cpp
  machine/CalcHandlers.h machine/CalcHandlers.cpp machine/CalcBuiltins.h machine/CalcBuiltins.cpp machine/CalcCall.h
  machine/EquationBlock.h machine/EquationBlock.cpp
  translate/CalcNumbers.h translate/CalcNumbers.cpp translate/ContentTranslator.h translate/ContentTranslator.cpp
  translate/QEquantoCalc.h translate/QEquantoCalc.cpp)
list(TRANSFORM _calc_src PREPEND ${_calc}/)
set(_calc_inc ${_calc_dirs})
list(TRANSFORM _calc_inc PREPEND ${_calc}/)

lm_equanto_area(EqCalc SOURCES ${_calc_src})
target_include_directories(EqCalc PUBLIC ${_calc_inc})
list(APPEND LM_EQUANTO_INCLUDES ${_calc_inc})
