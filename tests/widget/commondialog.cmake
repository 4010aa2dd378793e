dd_add_widget_test(widget_commondialog
    SOURCES commondialog_test.cpp ${DD_TESTS_DIR}/support/ScriptedDialogs.h
    LIBS dd_commondialog dd_richtextbox Qt6::PrintSupport)
